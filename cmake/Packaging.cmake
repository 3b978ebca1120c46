# Installing the game and packaging it for Debian: the binary, its desktop entry and AppStream
# metainfo, icons in the hicolor theme drawn by the game's own art code, the man page written
# from the program's --help, and a .deb made by CPack (cpack -G DEB, or tools/package.sh).
include(GNUInstallDirs)

# The package identifier: the AppStream id, the name of the desktop entry and of the icon. It is
# the id the game's store links carry, so it must stay equal to the `packageId` setting's default.
set(QUAD_APP_ID "com.quadrillo.ludo")
set(QUAD_RELEASE_DATE "2026-12-24")  # of PROJECT_VERSION: the metainfo release and the man page
# Where the pictures of `make screenshots` are published, and the project page (none yet: left out
# of the metainfo while empty). ".example" can never resolve, so until there is a real site the
# links point nowhere rather than at somebody else's.
set(QUAD_SCREENSHOT_BASE_URL "https://quadrillo.example/screenshots" CACHE STRING "Where the metainfo's screenshots are published")
set(QUAD_HOMEPAGE_URL "" CACHE STRING "The project page for the metainfo and the package, if any")
set(QUAD_MAINTAINER "The Quadrillo developers <developers@quadrillo.example>" CACHE STRING "Maintainer field of the .deb")
set(QUAD_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(QUAD_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

# ---- Desktop entry and metainfo ----------------------------------------------------------------
set(QUAD_SCREENSHOT_BASE "${QUAD_SCREENSHOT_BASE_URL}")
set(QUAD_HOMEPAGE_ELEMENT "")
if(QUAD_HOMEPAGE_URL)
  set(QUAD_HOMEPAGE_ELEMENT "  <url type=\"homepage\">${QUAD_HOMEPAGE_URL}</url>")
endif()
configure_file(packaging/com.quadrillo.ludo.desktop.in ${QUAD_PACKAGING_DIR}/${QUAD_APP_ID}.desktop @ONLY)
configure_file(packaging/com.quadrillo.ludo.metainfo.xml.in ${QUAD_PACKAGING_DIR}/${QUAD_APP_ID}.metainfo.xml
               @ONLY)

# ---- Icons, man page and changelog, made at build time ---------------------------------------------
add_executable(quadrillo_make_icons src/app/tools/MakeIcons.cpp)
target_link_libraries(quadrillo_make_icons PRIVATE quad_app)
set(QUAD_ICON_DIR ${QUAD_PACKAGING_DIR}/hicolor)
set(QUAD_ICON_FILES "")
foreach(size IN LISTS QUAD_ICON_SIZES)
  list(APPEND QUAD_ICON_FILES ${QUAD_ICON_DIR}/${size}x${size}/apps/${QUAD_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${QUAD_ICON_FILES}
  COMMAND quadrillo_make_icons ${QUAD_ICON_DIR} ${QUAD_APP_ID} ${QUAD_ICON_SIZES}
  DEPENDS quadrillo_make_icons
  COMMENT "Drawing the application icon")

find_program(QUAD_GZIP gzip REQUIRED)
set(QUAD_MAN_PAGE ${QUAD_PACKAGING_DIR}/quadrillo.6)
add_custom_command(
  OUTPUT ${QUAD_MAN_PAGE} ${QUAD_MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -DQUAD_BIN=$<TARGET_FILE:quadrillo> -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/quadrillo.6.in
          -DOUT=${QUAD_MAN_PAGE} -DVERSION=${PROJECT_VERSION} -DDATE=${QUAD_RELEASE_DATE} -P
          ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND ${QUAD_GZIP} -9nkf ${QUAD_MAN_PAGE}
  DEPENDS quadrillo ${CMAKE_SOURCE_DIR}/packaging/quadrillo.6.in ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the man page from --help")

set(QUAD_CHANGELOG ${QUAD_PACKAGING_DIR}/changelog)
add_custom_command(
  OUTPUT ${QUAD_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${QUAD_CHANGELOG}
  COMMAND ${QUAD_GZIP} -9nf ${QUAD_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)

add_custom_target(quadrillo_install_files ALL DEPENDS ${QUAD_ICON_FILES} ${QUAD_MAN_PAGE}.gz ${QUAD_CHANGELOG}.gz)

# The metainfo's pictures (1: the home screen, 2: a match), for publishing under
# QUAD_SCREENSHOT_BASE_URL: not part of the package.
set(QUAD_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(
  quadrillo_screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUAD_SCREENSHOT_DIR}
  COMMAND $<TARGET_FILE:quadrillo> screenshot --scene HomeScreen --out ${QUAD_SCREENSHOT_DIR}/${QUAD_APP_ID}-1.png
  COMMAND $<TARGET_FILE:quadrillo> screenshot --scene GamePlay --frames 60 --out
          ${QUAD_SCREENSHOT_DIR}/${QUAD_APP_ID}-2.png
  DEPENDS quadrillo
  COMMENT "Taking the metainfo's screenshots")

# ---- Install ---------------------------------------------------------------------------------------
set(QUAD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quadrillo)
install(TARGETS quadrillo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUAD_PACKAGING_DIR}/${QUAD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUAD_PACKAGING_DIR}/${QUAD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUAD_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUAD_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${QUAD_CHANGELOG}.gz DESTINATION ${QUAD_DOC_DIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quadrillo)

# ---- The Debian package --------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quadrillo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quadrillo developers")
set(CPACK_PACKAGE_CONTACT "${QUAD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ludo for two to four players")
set(CPACK_PACKAGE_DESCRIPTION
    "Quadrillo is Ludo for two to four players: people at one screen, the computer,\n\
or both. Throw the die, bring your four pieces out of the yard, race them once\n\
around the board and up your home column, and send the others back to their\n\
yards on the way. There is a classic game and a quick game, which ends as soon\n\
as one player is left without all pieces home.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quadrillo_VERSION_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUAD_MAINTAINER}")
if(QUAD_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUAD_HOMEPAGE_URL}")
endif()
# The libraries come from the binary (dpkg-shlibdeps); the font is read from its system path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened by name when the game first goes online, so the linker cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.87.0)")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
