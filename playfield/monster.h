// A monster: sways on its lane's spot, loses health to clicks by the running special,
// flashes when hit, shows a health bar and a shadow, and when its health falls below 1
// drops a token and leaves its lane. Made by Game::SpawnRandomMonster; owned by the
// lane's `monster`.
#pragma once

#include "playfield/game_object.h"

class TMonster : public TGameObject {
 public:
  static constexpr int HIT_TINT_TIME = 100;    // ms over which the hit tint fades
  static constexpr int SHADOW_OFFSET_Y = 224;  // shadow centre below the monster's centre, pixels
  static constexpr int FULL_HEALTH = 100;

  // Makes this the lane's monster with the given face and a random sway phase. The spawner
  // places it with Position afterwards.
  TMonster* Init(TGameObjectFace* new_face, TGameObjectLayer* lane);
  // Takes the frame's click (damage, text, maybe death), then sways; the lane calls it
  // after its tokens and before its helpers.
  void Update() override;
  // The face tinted by a recent hit, then the health bar; leaves COLOR_HEALTH_BAR set.
  void Draw() override;
  // The shadow under the monster; the lane has set the multiply mode.
  void DrawShadow();

  int health = FULL_HEALTH;  // below 1 the monster dies
  int hittime = 0;           // time_now of the latest hit, 0 = never hit
  int motion_offset = 0;     // phase of the sway, degrees 0-359
};
