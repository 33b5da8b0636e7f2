// The browser build decodes pictures with stb_image.
#include "platform/image_decode.h"
#include "platform/web/stb_png.h"

bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error) {
  return DecodePngWithStb(data, size, out, error);
}
