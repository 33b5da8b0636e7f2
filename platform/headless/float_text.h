// Floats as the simulator prints them: the shortest text that reads back to the same
// single-precision value, integers without a point.
#pragma once

#include <string>

std::string FloatText(float value);
