/*
 * Places, moves, hit-tests and draws a playfield object. Position sets the rest spot in pixels and
 * clears the offset, Update adds the offset every frame, and Hit and Draw use the resulting x, y
 * with the shared face.
 */
#include "playfield/game_object.h"

#include "frame/frame_state.h"
#include "platform/graphics.h"
#include "playfield/game_art.h"
#include "playfield/game_object_face.h"

void TGameObject::SetFace(TGameObjectFace* new_face) { face = new_face; }

void TGameObject::Position(float gx, float gy) {
  // Truncates toward zero: gx = 1.3 gives 83.2, stored as 83 pixels.
  pos_x = static_cast<int>(gx * GRID);
  pos_y = static_cast<int>(gy * GRID);
  fine_x = 0.0f;
  fine_y = 0.0f;
  x = static_cast<float>(pos_x);
  y = static_cast<float>(pos_y);
}

void TGameObject::Update() {
  x = static_cast<float>(pos_x) + fine_x;
  y = static_cast<float>(pos_y) + fine_y;
}

bool TGameObject::Hit(int clicks) const {
  if (clicks == 0) return false;
  // Hit tests use the raw mouse: the slide of a screen transition moves drawing only.
  const int px = static_cast<int>(static_cast<float>(mouse_x) - x);
  const int py = static_cast<int>(static_cast<float>(mouse_y) - y);
  return face->Collides(px, py);
}

void TGameObject::Draw() { DrawImage(*face->image, x, y, 0); }
