#pragma once

#include <string>

#include "rgba_image.h"

// Writes the picture as an 8-bit RGBA PNG with fixed compression settings and no
// time or text chunks, so the same picture always gives the same bytes.
// Returns false (after printing why on stderr) when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);
