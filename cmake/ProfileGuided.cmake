# Profile-guided optimisation, in two builds (tools/build-release.sh runs both): a build with
# QUAD_PROFILE=generate counts, as it plays, how often each branch and call ran and writes the
# counts to QUAD_PROFILE_DIR; a build with QUAD_PROFILE=use reads them to lay out, inline and
# unroll the code that runs most. The counts are keyed by each object's path below its build
# folder, so the two builds may live in different folders.
set(QUAD_PROFILE "" CACHE STRING "Profile-guided optimisation stage: empty, generate or use")
set_property(CACHE QUAD_PROFILE PROPERTY STRINGS "" generate use)
set(QUAD_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH "Where the profile's counts are written and read")

if(QUAD_PROFILE STREQUAL "generate")
  add_compile_options(-fprofile-generate=${QUAD_PROFILE_DIR} -fprofile-update=prefer-atomic
                      -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  add_link_options(-fprofile-generate=${QUAD_PROFILE_DIR})
elseif(QUAD_PROFILE STREQUAL "use")
  # Code the training did not reach is optimised as usual, not for size, so the paths a training
  # run never takes (a person's clicks in the window) are as fast as without a profile. Sources
  # changed since the training keep building: their stale counts are dropped with a warning.
  add_compile_options(-fprofile-use=${QUAD_PROFILE_DIR} -fprofile-partial-training
                      -fprofile-prefix-path=${CMAKE_BINARY_DIR} -Wno-missing-profile
                      -Wno-error=coverage-mismatch)
elseif(NOT QUAD_PROFILE STREQUAL "")
  message(FATAL_ERROR "QUAD_PROFILE is '${QUAD_PROFILE}': it must be empty, generate or use")
endif()
