// A token dropped by a dying monster: it bounces sideways along the ground, blinks in its
// last half second and is gone after two seconds unless a click collects it into the next
// free token slot. Made by TMonster; owned by its lane's `tokens`.
#pragma once

#include "playfield/game_object.h"

class TToken : public TGameObject {
 public:
  static constexpr int LIFETIME = 2000;        // ms from dropping to expiry
  static constexpr int BLINK_FROM = 1500;      // age in ms at which blinking starts
  static constexpr int REST_BELOW = 192;       // rest line below the monster's spot, pixels
  static constexpr int SHADOW_BELOW = 32;      // shadow below the rest line, pixels
  static constexpr double DRIFT = 224.0;       // pixels the token drifts toward dir, at most
  static constexpr double HOP = 192.0;         // height of the first hop, pixels
  static constexpr double DECAY_TIME = 500.0;  // ms for drift and hops to shrink by a factor e

  // Drops a token of the given kind at the lane's monster (which must still be there)
  // and appends it to the lane's tokens; draws its direction at random.
  TToken* Init(int kind, TGameObjectLayer* lane);
  // Collection by click while a slot is free, else expiry, else the bounce.
  void Update() override;
  // The face, blinking from BLINK_FROM on; leaves the alpha at 1.
  void Draw() override;
  // The shadow on the ground under the drifting token; the lane has set the multiply mode.
  void DrawShadow();

  int class_ = 0;  // "class" in the game's data: kind 0-2, index into token_faces and the slot value
  int time = 0;    // time_now when dropped
  int dir = 0;     // +1 drifts to the right, -1 to the left
};
