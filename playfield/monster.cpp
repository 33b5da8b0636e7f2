#include "playfield/monster.h"

#include "frame/frame_state.h"
#include "frame/palette.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "playfield/degrees.h"
#include "playfield/game_art.h"
#include "playfield/game_object_layer.h"
#include "playfield/game_record.h"
#include "playfield/oh_text.h"
#include "playfield/token.h"

namespace {

constexpr float BAR_WIDTH = 450.0f;   // pixels at full health
constexpr float BAR_HEIGHT = 20.0f;   // pixels
constexpr float BAR_ABOVE = 240.0f;   // top of the bar above the centre, pixels
constexpr double SWAY_X = 16.0;       // pixels sideways, once every 4 s
constexpr double BOB_Y = 4.0;         // pixels up and down, twice as often
constexpr double SWAY_DEGREES_PER_SECOND = 90.0;

// What one click takes off by the running token special: 1 kills outright.
int Damage(int special, int health) {
  switch (special) {
    case 1: return health;
    case 2: return 20;
    case 3: return 50;
    default: return 10;
  }
}

}  // namespace

TMonster* TMonster::Init(TGameObjectFace* new_face, TGameObjectLayer* lane) {
  layer = lane;
  layer->monster = Self<TMonster>();
  SetFace(new_face);
  motion_offset = RandInt(RandomUse::WAVES, 359);
  return this;
}

void TMonster::Update() {
  if (Hit(GameRecord::click)) {
    // One hit however many presses the frame had.
    GameRecord::click = 0;
    const int damage = Damage(GameRecord::special, health);
    health = health - damage;
    hittime = time_now;
    std::make_shared<TOHText>()->Init(IntToText(damage), static_cast<int>(x), static_cast<int>(y),
                                      TOHText::CLASS_DAMAGE, layer);
    if (health < 1) {
      // The token first: it lands under the lane's monster, so the lane must still have it.
      std::make_shared<TToken>()->Init(RandInt(RandomUse::TOKENS, 2), layer);
      layer->monster.reset();
    }
  }
  // The phase is rounded to single precision before the sines are taken.
  const float p = static_cast<float>(time_now / 1000.0 * SWAY_DEGREES_PER_SECOND + motion_offset);
  fine_x = static_cast<float>(SinDeg(p) * SWAY_X);
  fine_y = static_cast<float>(SinDeg(2.0 * p) * BOB_Y);
  TGameObject::Update();
}

void TMonster::Draw() {
  SetDrawColor(COLOR_IMAGE);
  const float f = static_cast<float>(time_now - hittime) / static_cast<float>(HIT_TINT_TIME);
  if (f < 1.0f) BlendDrawColor(COLOR_MONSTER_HIT, COLOR_IMAGE, f);
  TGameObject::Draw();
  // x - fine_x is the rest position: the bar bobs with the monster but does not sway.
  SetDrawColor(COLOR_HEALTH_BAR);
  const float ratio = static_cast<float>(health) / static_cast<float>(FULL_HEALTH);
  DrawRect(x - BAR_WIDTH / 2.0f - fine_x, y - BAR_ABOVE, ratio * BAR_WIDTH, BAR_HEIGHT);
}

void TMonster::DrawShadow() { DrawImage(*shadow_image, x, y + static_cast<float>(SHADOW_OFFSET_Y), 0); }
