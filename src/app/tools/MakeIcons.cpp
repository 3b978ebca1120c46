// Build-time tool: writes the application icon at the given sizes as
// OUT_DIR/<size>x<size>/apps/NAME.png, the layout of the hicolor icon theme.
// Usage: quadrillo-make-icons OUT_DIR NAME SIZE...
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "content/IconArt.h"
#include "engine/ImageDecode.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT_DIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    auto size = ludo::app::ParseUnsigned(argv[i], 1024);
    if (!size || *size < 16) {
      std::fprintf(stderr, "%s: bad icon size '%s' (16 to 1024)\n", argv[0], argv[i]);
      return 2;
    }
    const std::string side = std::to_string(*size);
    const auto folder = out / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto file = (folder / (name + ".png")).string();
    if (!quad::engine::WritePng(file, ludo::content::DrawAppIcon(int(*size)))) {
      std::fprintf(stderr, "%s: cannot write '%s'\n", argv[0], file.c_str());
      return 1;
    }
  }
  return 0;
}
