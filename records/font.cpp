/*
 * Loads the bitmap font from a metrics file and a 256-cell picture, then lays text out glyph by
 * glyph; Advance serves both GetWidth and Draw, so measured and drawn widths agree.
 */
#include "records/font.h"

#include <vector>

#include "platform/graphics.h"
#include "platform/stream.h"
#include "records/startup_error.h"

std::unique_ptr<TFont> font;

namespace {

constexpr int GLYPH_COUNT = 256;
constexpr int METRIC_COUNT = 261;  // 256 widths, then the five layout numbers

}  // namespace

void TFont::ParseMetrics(const uint8_t* data, size_t size) {
  int count = 0;
  bool in_number = false;
  uint32_t value = 0;  // accumulates like 32-bit signed arithmetic, wrapping without overflow
  auto store = [&] {
    const int number = static_cast<int>(value);
    // Numbers 0-255 are per-code widths and the next five fill the layout fields in order, so the
    // 257th number becomes cellsize.
    if (count < GLYPH_COUNT) widths[static_cast<size_t>(count)] = number;
    else if (count == 256) cellsize = number;
    else if (count == 257) offset_x = number;
    else if (count == 258) offset_y = number;
    else if (count == 259) spacing = number;
    else if (count == 260) fontheight = number;
    // With count capped at 261, every later number falls through all branches and is parsed but
    // dropped.
    if (count < METRIC_COUNT) ++count;
    in_number = false;
    value = 0;
  };
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = data[i];
    if (byte >= '0' && byte <= '9') {
      value = value * 10u + static_cast<uint32_t>(byte - '0');
      in_number = true;
    } else if (in_number) {
      store();
    }
  }
  // A number that runs to the end of the data has no separator after it, so it is stored here.
  if (in_number) store();
}

TFont* TFont::Init(const std::string& path) {
  const std::string metrics_path = path + ".dat", image_path = path + ".png";
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadWholeFile(metrics_path, bytes, error)) throw StartupError(metrics_path + ": " + error);
  ParseMetrics(bytes.data(), bytes.size());
  if (cellsize <= 0) throw StartupError(metrics_path + ": gives no positive cell size");

  image = LoadAnimImage(image_path, cellsize, cellsize, 0, GLYPH_COUNT, &error);
  if (!image) throw StartupError(error);
  return this;
}

// Only the low byte picks the width; with widths[65] = 20, offset_x = 2 and spacing = 1, code 65
// advances 19 pixels.
int TFont::Advance(char16_t ch) const {
  // Summed as integers before any scaling; wraps rather than overflowing on absurd metrics.
  const auto sum = static_cast<uint32_t>(widths[ch & 0xFF]) - static_cast<uint32_t>(offset_x) +
                   static_cast<uint32_t>(spacing);
  return static_cast<int>(sum);
}

float TFont::GetWidth(const Text& text) const {
  float width = 0.0f;
  for (char16_t ch : text) width += static_cast<float>(Advance(ch));
  // Removes the gap after the last glyph; an empty text therefore measures -spacing.
  return width - static_cast<float>(spacing);
}

float TFont::GetHeight(const Text&) const { return static_cast<float>(fontheight); }

int TFont::Draw(const Text& text, float x, float y, int halign, int valign) {
  float sx, sy;
  GetScale(sx, sy);
  // The current drawing scale applies to the offset and the alignment shifts alike.
  float px = x - static_cast<float>(offset_x) * sx;
  if (halign == 1) px = px - GetWidth(text) * 0.5f * sx;
  else if (halign == 2) px = px - GetWidth(text) * sx;
  float py = y - static_cast<float>(offset_y) * sy;
  if (valign == 1) py = py + GetHeight(text) * 0.5f * sy;
  else if (valign == 0) py = py + GetHeight(text) * sy;
  for (char16_t ch : text) {
    if (image) DrawImage(*image, px, py, ch & 0xFF);
    px = px + static_cast<float>(Advance(ch)) * sx;
  }
  return 0;
}
