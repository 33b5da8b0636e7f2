// murkhollow-artgen: draws the game's pictures from code.
//
//   murkhollow-artgen OUTDIR
//       writes every picture of the game (all of gfx/ but the font) into OUTDIR/
//   murkhollow-artgen --preview GFXDIR OUT.png [play|lanes|lanes2|countdown|menu]
//       has the game draw a frame from the pictures in GFXDIR and paints it into OUT.png
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: murkhollow-artgen OUTDIR\n"
               "       murkhollow-artgen --preview GFXDIR OUT.png [play|lanes|lanes2|countdown|menu]\n");
  return 2;
}

int Generate(const std::string& out_dir) {
  const auto start = std::chrono::steady_clock::now();
  std::error_code ec;
  for (const artgen::Picture& picture : artgen::Catalogue()) {
    const std::filesystem::path path = std::filesystem::path(out_dir) / picture.file;
    std::filesystem::create_directories(path.parent_path(), ec);
    artgen::Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    std::string error;
    if (!artgen::WritePng(path.string(), canvas, picture.kind, &error)) {
      std::fprintf(stderr, "murkhollow-artgen: %s\n", error.c_str());
      return 1;
    }
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("murkhollow-artgen: wrote %zu pictures to %s in %lld ms\n", artgen::Catalogue().size(), out_dir.c_str(),
              static_cast<long long>(ms));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && argv[1][0] != '-') return Generate(argv[1]);
  if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--preview") {
    std::string error;
    if (!artgen::WritePreview(argv[2], argc == 5 ? argv[4] : "play", argv[3], &error)) {
      std::fprintf(stderr, "murkhollow-artgen: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  return Usage();
}
