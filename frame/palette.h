// The palette of named colours and the two ways of making one the drawing colour.
#pragma once

#include <array>

using Colour = std::array<int, 3>;  // red, green, blue, 0-255

inline constexpr Colour COLOR_IMAGE{255, 255, 255};
inline constexpr Colour COLOR_BACKGROUND{154, 147, 147};
inline constexpr Colour COLOR_HUD{255, 192, 0};
inline constexpr Colour COLOR_TEXT{255, 255, 255};
inline constexpr Colour COLOR_HEADING{255, 192, 0};
inline constexpr Colour COLOR_INPUT{0, 212, 255};
inline constexpr Colour COLOR_BUTTON{168, 161, 161};
inline constexpr Colour COLOR_BUTTON_BORDER{126, 117, 117};
inline constexpr Colour COLOR_BUTTON_HOVER{165, 216, 238};
inline constexpr Colour COLOR_BUTTON_BORDER_HOVER{33, 133, 177};
inline constexpr Colour COLOR_BUTTON_TEXT{255, 192, 0};
inline constexpr Colour COLOR_NEW_ENTRY{255, 192, 0};
inline constexpr Colour COLOR_COUNTDOWN{0, 212, 255};
inline constexpr Colour COLOR_MONSTER_HIT{128, 128, 128};
inline constexpr Colour COLOR_HEALTH_BAR{0, 255, 0};
inline constexpr Colour COLOR_HELPER_HEAL{0, 255, 0};
inline constexpr Colour COLOR_TEXT_DAMAGE{255, 0, 0};
inline constexpr Colour COLOR_TEXT_HEAL{0, 255, 0};
inline constexpr Colour COLOR_SPECIAL{192, 160, 0};

void SetDrawColor(const Colour& colour);
// from + (to - from) x t per channel, truncated toward zero; t is not clamped.
void BlendDrawColor(const Colour& from, const Colour& to, float t);
