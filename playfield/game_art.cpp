/*
 * Defines the art globals declared in the header; each unique_ptr owns its face or image and stays
 * empty until filled.
 */
#include "playfield/game_art.h"

#include "playfield/game_object_face.h"

std::array<std::unique_ptr<TGameObjectFace>, MONSTER_FACE_COUNT> monster_faces;
std::array<std::unique_ptr<TGameObjectFace>, HELPER_FACE_COUNT> helper_faces;
std::array<std::unique_ptr<TGameObjectFace>, TOKEN_FACE_COUNT> token_faces;
std::unique_ptr<TImage> special_image;
std::unique_ptr<TImage> background_image;
std::unique_ptr<TImage> shadow_image;
std::unique_ptr<TImage> token_shadow_image;
std::unique_ptr<TImage> countdown_image;
