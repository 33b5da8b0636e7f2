// Floats as the simulator prints them: the shortest text that reads back to the same
// single-precision value, integers without a point.
#pragma once

#include <string>

std::string FloatText(float value);

// The same text made from printf and strtof, which every C library rounds correctly: for
// the browser build's simulator, whose C++ library has no floating-point to_chars, and
// slower. Tests hold it to the same text as FloatText.
std::string FloatTextFromPrintf(float value);
