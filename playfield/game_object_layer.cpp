/*
 * Steps and paints one lane's contents by walking its monster and three lists in fixed orders,
 * while every game decision happens inside the objects' own Update and Draw calls.
 */
#include "playfield/game_object_layer.h"

#include "platform/graphics.h"
#include "playfield/helper.h"
#include "playfield/monster.h"
#include "playfield/oh_text.h"
#include "playfield/token.h"

// The monster pointer is dropped and each list replaced by an empty one, so a reused lane starts
// with nothing in it.
TGameObjectLayer* TGameObjectLayer::Init() {
  monster.reset();
  helpers = {};
  tokens = {};
  ohtexts = {};
  return this;
}

int TGameObjectLayer::Update() {
  tokens.ForEach([](TToken& token) { token.Update(); });
  // A dying monster clears `monster` inside its own Update: keep it alive until it returns.
  if (const std::shared_ptr<TMonster> current = monster) current->Update();
  helpers.ForEach([](THelper& helper) { helper.Update(); });
  ohtexts.ForEach([](TOHText& text) { text.Update(); });
  return 0;
}

int TGameObjectLayer::Draw() {
  helpers.ForEach([](THelper& helper) { helper.Draw(); });
  if (monster) monster->Draw();
  tokens.ForEach([](TToken& token) { token.Draw(); });
  ohtexts.ForEach([](TOHText& text) { text.Draw(); });
  return 0;
}

int TGameObjectLayer::DrawShadows() {
  SetBlend(BLEND_MULTIPLY);
  if (monster) monster->DrawShadow();
  tokens.ForEach([](TToken& token) { token.DrawShadow(); });
  SetBlend(BLEND_ALPHA);
  return 0;
}
