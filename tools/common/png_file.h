// Writing 8-bit RGB or RGBA PNG files the same way every time: fixed compression and
// filters, no time or text chunks, so a generator's output is reproducible byte for byte.
#pragma once

#include <cstdint>
#include <string>

// rows[y] points at width * channels bytes (channels 3 or 4). compression is zlib's level.
// False (after saying why on stderr) when the file cannot be written.
bool WritePngFile(const std::string& path, int width, int height, int channels, uint8_t* const* rows,
                  int compression);
