// Sine and cosine of angles in degrees: every sway, hop and blink of the playfield is
// given in degrees. Used by the monsters, helpers and tokens.
#pragma once

#include <cmath>
#include <numbers>

inline double SinDeg(double degrees) { return std::sin(degrees * (std::numbers::pi / 180.0)); }
inline double CosDeg(double degrees) { return std::cos(degrees * (std::numbers::pi / 180.0)); }
