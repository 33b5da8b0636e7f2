// Any bytes as the font's metrics file: every layout number the parser can produce, then
// measuring texts with them, where the advances of absurd metrics must wrap, not overflow.
#include "records/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFont metrics;
  metrics.ParseMetrics(data, size);
  Text all_codes;
  for (int code = 0; code < 0x10000; code += 97) all_codes.push_back(static_cast<char16_t>(code));
  volatile float width = metrics.GetWidth(all_codes) + metrics.GetHeight(all_codes);
  (void)width;
  return 0;
}
