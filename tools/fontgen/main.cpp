// murkhollow-fontgen: renders the game's bitmap font, gfx/font.png and gfx/font.dat,
// from a TrueType font. The same inputs always give the same bytes, so the committed
// files can be checked against a fresh run.
//
//   murkhollow-fontgen [--preview PREVIEW_PNG] TTF_PATH OUTDIR

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "font_metrics.h"
#include "font_preview.h"
#include "font_sheet.h"
#include "font_style.h"
#include "glyph_renderer.h"
#include "png_writer.h"

namespace {

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) std::fprintf(stderr, "murkhollow-fontgen: could not write %s\n", path.c_str());
  return static_cast<bool>(file);
}

int Usage() {
  std::fprintf(stderr, "usage: murkhollow-fontgen [--preview PREVIEW_PNG] TTF_PATH OUTDIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string preview_path;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--preview") {
    preview_path = argv[2];
    first = 3;
  }
  if (argc - first != 2) return Usage();
  const std::string ttf_path = argv[first];
  const std::string out_dir = argv[first + 1];

  try {
    const FontStyle style;
    const GlyphRenderer renderer(ttf_path, style.pixel_size, style.outline_radius);
    const FontSheet sheet = BuildFontSheet(renderer, style);
    bool written = WritePng(out_dir + "/font.png", sheet.image) &&
                   WriteTextFile(out_dir + "/font.dat", FormatMetricsFile(sheet.metrics));
    if (written && !preview_path.empty()) written = WriteFontPreview(out_dir + "/font", preview_path);
    return written ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "murkhollow-fontgen: %s\n", error.what());
    return 1;
  }
}
