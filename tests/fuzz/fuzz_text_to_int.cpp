// Any text, as pairs of bytes giving 16-bit character codes, through the text-to-integer
// rule. The value written back as decimal reads as the same value: the highscore file
// depends on that round trip.
#include <cstdlib>

#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Text text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  const int value = TextToInt(text);
  if (TextToInt(IntToText(value)) != value) std::abort();
  // The same bytes one to a character, as the highscore file gives them.
  const Text latin = TextFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const int latin_value = TextToInt(latin);
  if (TextToInt(IntToText(latin_value)) != latin_value) std::abort();
  return 0;
}
