// A helper: waits above the screen beside its lane's monster, slides down once the monster
// is wounded below its threshold, heals it every 300 ms, and slides back up and leaves when
// clicked or when the monster is gone. Side 0 stands left of the monster, side 1 right.
// Made by Game::SpawnRandomHelper; owned by its lane's `helpers`.
#pragma once

#include "playfield/game_object.h"

class THelper : public TGameObject {
 public:
  static constexpr int STATE_HIDE = 0;     // waiting out of sight
  static constexpr int STATE_SPAWN = 1;    // sliding down
  static constexpr int STATE_LIVE = 2;     // in place, healing, clickable
  static constexpr int STATE_RETRACT = 3;  // sliding back up, then removed

  static constexpr int SLIDE_TIME = 100;   // ms of each slide
  static constexpr int HEAL_PERIOD = 300;  // ms between heal ticks
  static constexpr int HEAL_AMOUNT = 15;   // health per tick, up to full health
  static constexpr int SIDE_OFFSET = 128;  // pixels beside (and side 1: above) the monster's spot
  static constexpr int LEFT_REST_Y = 128;  // side 0 rests at this height in every lane, pixels
  static constexpr int HIDDEN_Y = -128;    // where both sides wait, pixels
  static constexpr int HOVER_PHASES = 360;  // motion_offset is drawn from 0 to this - 1, degrees

  // Sets a hidden helper of the given side up beside the lane's monster (which must be
  // there) and appends it to the lane's helpers.
  THelper* Init(int side, TGameObjectLayer* lane);
  // The state machine, healing, hovering and sliding; the lane calls it after its monster.
  void Update() override;
  // The face, flashing green for 100 ms after arriving and after every heal tick.
  void Draw() override;

  int class_ = 0;            // "class" in the game's data: the side, 0 left, 1 right; index into helper_faces
  int health_threshold = 0;  // comes out when the monster's health is below this
  int motion_offset = 0;     // phase of the hovering, degrees 0-359
  int slide_distance = 0;    // pixels between the rest position and the hidden one
  int healtime = 0;          // time_now at which the next heal is due, 0 before arriving
  int fxtime = 0;            // time_now of the latest heal tick
  int state = STATE_HIDE;    // one of the STATE_ constants
  int state_time = 0;        // STATE_SPAWN: when the slide ends; STATE_RETRACT: when it began

 private:
  // The state step; returns how far the helper is slid up, 0 in place to 1 hidden
  // (negative while sliding down: its square is what counts).
  float Step();
  void Hover();
  void HealTick();
  void Retract();
};
