/*
 * Separates widths by spaces and breaks the line after codes 15, 31, ..., 255. It then appends the
 * layout numbers, ending with fontheight and a newline.
 */
#include "font_metrics.h"

std::string FormatMetricsFile(const FontMetrics& metrics) {
  std::string text;
  for (std::size_t code = 0; code < metrics.widths.size(); ++code) {
    text += std::to_string(metrics.widths[code]);
    text += (code % 16 == 15) ? '\n' : ' ';
  }
  for (int value : {metrics.cellsize, metrics.offset_x, metrics.offset_y, metrics.spacing}) {
    text += std::to_string(value) + ' ';
  }
  text += std::to_string(metrics.fontheight) + '\n';
  return text;
}
