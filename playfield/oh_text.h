// A floating hit text: a damage or heal number that rises above a monster for one second.
// Made by TMonster (damage) and THelper (healing); owned by its lane's `ohtexts`.
#pragma once

#include <memory>

#include "platform/text.h"

class TGameObjectLayer;

class TOHText : public std::enable_shared_from_this<TOHText> {
 public:
  static constexpr int CLASS_DAMAGE = 0;  // drawn in COLOR_TEXT_DAMAGE
  static constexpr int CLASS_HEAL = 1;    // drawn in COLOR_TEXT_HEAL
  static constexpr int LIFETIME = 1000;   // ms from creation to removal
  static constexpr int START_ABOVE = 200; // pixels above the given point where it starts
  static constexpr float RISE_PER_FRAME = 3.0f;  // pixels per update

  // Starts the text 200 pixels above (at_x, at_y) and appends it to the lane's ohtexts.
  TOHText* Init(const Text& text, int at_x, int at_y, int kind, TGameObjectLayer* lane);
  // Rises by a fixed step per frame; leaves the lane once its time is up.
  void Update();
  // Draws the text centred on x in the colour of its class.
  void Draw();

  Text txt;                           // a decimal number
  float x = 0.0f;                     // horizontal centre, pixels
  float y = 0.0f;                     // passed to the font with vertical alignment 1, pixels
  int class_ = 0;                     // "class" in the game's data: CLASS_DAMAGE or CLASS_HEAL
  int time = 0;                       // time_now at which the text ends
  TGameObjectLayer* layer = nullptr;  // the lane whose ohtexts hold the text
};
