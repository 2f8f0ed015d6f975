// Build tool: paints the application icon into a hicolor icon theme tree,
// OUTDIR/hicolor/SIZExSIZE/apps/echopet.png, at the sizes desktops look for.
#include <cstdio>
#include <filesystem>
#include <string>

#include "scenes/art/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: echopet_icons OUTDIR\n");
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string edge = std::to_string(size);
    const auto dir = std::filesystem::path(argv[1]) / "hicolor" / (edge + "x" + edge) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / "echopet.png").string();
    if (!echopet::art::PaintAppIcon(size).WritePng(file)) {
      std::fprintf(stderr, "echopet_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
