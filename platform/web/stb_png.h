// PNG decoding with stb_image, for the browser build, which has no libpng. It decodes to
// the same RGBA pixels as the native loader and refuses the same broken files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image_decode.h"

bool DecodePngWithStb(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error);
