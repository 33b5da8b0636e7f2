#include "playfield/helper.h"

#include <algorithm>
#include <cmath>

#include "frame/frame_state.h"
#include "frame/palette.h"
#include "platform/random.h"
#include "playfield/degrees.h"
#include "playfield/game_art.h"
#include "playfield/game_object_layer.h"
#include "playfield/game_record.h"
#include "playfield/monster.h"
#include "playfield/oh_text.h"

namespace {

constexpr int LEFT_THRESHOLD = 50;
constexpr int RIGHT_THRESHOLD = 70;
constexpr double HOVER_DEGREES_PER_SECOND = 180.0;
constexpr double LEFT_HOP = 16.0;     // pixels, once per second
constexpr double RIGHT_SWAY_X = 16.0; // pixels sideways, once every 2 s
constexpr double RIGHT_BOB_Y = 8.0;   // pixels up and down, once per second
constexpr float FLASH_TIME = 100.0f;  // ms of the green flash

}  // namespace

THelper* THelper::Init(int side, TGameObjectLayer* lane) {
  class_ = side;
  layer = lane;
  const TMonster& monster = *layer->monster;
  if (class_ == 0) {
    pos_x = monster.pos_x - SIDE_OFFSET;
    pos_y = LEFT_REST_Y;
    health_threshold = LEFT_THRESHOLD;
  } else {
    pos_x = monster.pos_x + SIDE_OFFSET;
    pos_y = monster.pos_y - SIDE_OFFSET;
    health_threshold = RIGHT_THRESHOLD;
  }
  motion_offset = RandInt(RandomUse::HELPERS, 359);
  slide_distance = pos_y - HIDDEN_Y;
  SetFace(helper_faces[static_cast<size_t>(class_)].get());
  layer->helpers.AddLast(Self<THelper>());
  // At the rest position for now; its first Update, in the same frame, hides it.
  TGameObject::Update();
  return this;
}

void THelper::Update() {
  const float r = Step();
  Hover();
  // Quadratic both ways: the slide down slows to a stop, the slide up speeds up. r * r is
  // exact in a double, where a library pow need not be the same on every build.
  fine_y = static_cast<float>(fine_y - static_cast<double>(r) * r * slide_distance);
  TGameObject::Update();
}

float THelper::Step() {
  switch (state) {
    case STATE_HIDE:
      if (!layer->monster) {
        layer->helpers.Remove(this);
      } else if (layer->monster->health < health_threshold) {
        state = STATE_SPAWN;
        state_time = time_now + SLIDE_TIME;
      }
      return 1.0f;
    case STATE_SPAWN: {
      // The slide down ignores the monster: a helper whose monster died still arrives, then leaves.
      const int d = time_now - state_time;
      if (d > 0) {
        state = STATE_LIVE;
        healtime = time_now + HEAL_PERIOD;
        return 0.0f;
      }
      return static_cast<float>(d) / static_cast<float>(SLIDE_TIME);
    }
    case STATE_LIVE:
      if (Hit(GameRecord::click)) {
        GameRecord::click = 0;
        Retract();
      }
      if (!layer->monster) Retract();
      // A heal that is due still happens in the frame the helper is sent back.
      if (layer->monster && time_now >= healtime) HealTick();
      return 0.0f;
    case STATE_RETRACT: {
      const float d = static_cast<float>(time_now - state_time);
      if (d > static_cast<float>(SLIDE_TIME)) layer->helpers.Remove(this);
      return d / static_cast<float>(SLIDE_TIME);
    }
    default:
      return 0.0f;
  }
}

void THelper::Retract() {
  state = STATE_RETRACT;
  state_time = time_now;
}

void THelper::HealTick() {
  // The schedule moves by one period per tick, so after a long frame it catches up one tick per frame.
  healtime = healtime + HEAL_PERIOD;
  fxtime = time_now;
  TMonster& monster = *layer->monster;
  if (monster.health >= TMonster::FULL_HEALTH) return;
  const int before = monster.health;
  monster.health = std::min(monster.health + HEAL_AMOUNT, TMonster::FULL_HEALTH);
  std::make_shared<TOHText>()->Init(IntToText(monster.health - before), static_cast<int>(monster.x),
                                    static_cast<int>(monster.y), TOHText::CLASS_HEAL, layer);
}

void THelper::Hover() {
  if (class_ == 0) {
    // Side 0 takes its phase at full precision.
    const double p = time_now / 1000.0 * HOVER_DEGREES_PER_SECOND + motion_offset;
    fine_y = static_cast<float>(-std::abs(SinDeg(p) * LEFT_HOP));
  } else {
    // Side 1 rounds its phase to single precision first.
    const float p = static_cast<float>(time_now / 1000.0 * HOVER_DEGREES_PER_SECOND + motion_offset);
    fine_x = static_cast<float>(CosDeg(p) * RIGHT_SWAY_X);
    fine_y = static_cast<float>(SinDeg(2.0 * p) * RIGHT_BOB_Y);
  }
}

void THelper::Draw() {
  SetDrawColor(COLOR_IMAGE);
  // healtime - 300 is when the latest tick was due, or when the helper arrived.
  const float f = static_cast<float>(time_now - healtime + HEAL_PERIOD) / FLASH_TIME;
  if (f < 1.0f) BlendDrawColor(COLOR_HELPER_HEAL, COLOR_IMAGE, f);
  TGameObject::Draw();
}
