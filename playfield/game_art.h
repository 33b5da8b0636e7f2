// The game's art: the faces the playfield objects wear and the images the game screen
// draws. Game::Load fills it once at start-up; it is kept until the program ends.
#pragma once

#include <array>
#include <memory>

#include "platform/image.h"

class TGameObjectFace;

constexpr int MONSTER_FACE_COUNT = 7;
constexpr int HELPER_FACE_COUNT = 2;
constexpr int TOKEN_FACE_COUNT = 3;

constexpr float GRID = 64.0f;  // pixels per unit of a lane position

extern std::array<std::unique_ptr<TGameObjectFace>, MONSTER_FACE_COUNT> monster_faces;
extern std::array<std::unique_ptr<TGameObjectFace>, HELPER_FACE_COUNT> helper_faces;  // index = side
extern std::array<std::unique_ptr<TGameObjectFace>, TOKEN_FACE_COUNT> token_faces;    // index = class
extern std::unique_ptr<TImage> special_image;       // centre handle
extern std::unique_ptr<TImage> background_image;    // top-left handle
extern std::unique_ptr<TImage> shadow_image;        // centre handle
extern std::unique_ptr<TImage> token_shadow_image;  // centre handle
extern std::unique_ptr<TImage> countdown_image;     // 3 frames of 128 x 128, centre handle
