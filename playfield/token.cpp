#include "playfield/token.h"

#include <cmath>

#include "frame/frame_state.h"
#include "frame/palette.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "playfield/degrees.h"
#include "playfield/exponential.h"
#include "playfield/game_art.h"
#include "playfield/game_object_face.h"
#include "playfield/game_object_layer.h"
#include "playfield/game_record.h"
#include "playfield/monster.h"

TToken* TToken::Init(int kind, TGameObjectLayer* lane) {
  class_ = kind;
  layer = lane;
  time = time_now;
  // The rest position, not the swayed one, so the token lands the same wherever the monster was.
  pos_x = layer->monster->pos_x;
  pos_y = layer->monster->pos_y + REST_BELOW;
  dir = 1;
  if (RandInt(RandomUse::TOKENS, 1) != 0) dir = -1;
  SetFace(token_faces[static_cast<size_t>(class_)].get());
  layer->tokens.AddLast(Self<TToken>());
  TGameObject::Update();
  return this;
}

void TToken::Update() {
  // With all slots full the token is not even tested, so the click passes to what lies below.
  const int slots = static_cast<int>(GameRecord::token_slots.size());
  if (GameRecord::tokens_collected < slots && Hit(GameRecord::click)) {
    GameRecord::click = 0;
    GameRecord::token_slots[static_cast<size_t>(GameRecord::tokens_collected)] = class_;
    GameRecord::tokens_collected = GameRecord::tokens_collected + 1;
    layer->tokens.Remove(this);
    return;
  }
  if (time_now > time + LIFETIME) {
    layer->tokens.Remove(this);
    return;
  }
  const float t = static_cast<float>(time_now - time);  // age, ms
  const double e = Exp(-t / DECAY_TIME);
  fine_x = static_cast<float>(dir * DRIFT * (1.0 - e));
  // Two hops per cosine period of 500 ms.
  fine_y = static_cast<float>(-std::abs(CosDeg(t / 1000.0 * 720.0) * e * HOP));
  TGameObject::Update();
}

void TToken::Draw() {
  SetDrawColor(COLOR_IMAGE);
  const int age = time_now - time;
  // Between alpha 1.0 and 0.2, ten times a second.
  if (age >= BLINK_FROM) SetAlpha(static_cast<float>(0.6 + 0.4 * CosDeg(age / 1000.0 * 3600.0)));
  TGameObject::Draw();
  SetAlpha(1.0f);
}

void TToken::DrawShadow() { DrawImage(*token_shadow_image, x, static_cast<float>(pos_y + SHADOW_BELOW), 0); }
