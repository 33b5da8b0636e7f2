// A lane: one depth layer of the playfield with one monster spot. It owns everything that
// lives there and fixes the order in which its contents are updated and drawn; the game
// decisions are the objects' own. Game::ResetGame makes five; Game::Run drives them.
#pragma once

#include <memory>

#include "platform/list.h"

class TMonster;
class THelper;
class TToken;
class TOHText;

class TGameObjectLayer {
 public:
  // Empties the lane; called right after creation.
  TGameObjectLayer* Init();
  // One frame of logic: tokens, the monster, helpers, texts, in that order, so the click
  // goes to the topmost object under the mouse (the reverse of the drawing order).
  int Update();
  // Helpers behind the monster, tokens in front of it, texts on top.
  int Draw();
  // Shadows of the monster and the tokens, multiplied into the picture; called for every
  // lane before any lane draws. Leaves the blend mode at BLEND_ALPHA.
  int DrawShadows();

  std::shared_ptr<TMonster> monster;  // none while the spot is empty
  TList<THelper> helpers;             // in order of arrival, at most one per side
  TList<TToken> tokens;               // in order of dropping
  TList<TOHText> ohtexts;             // in order of creation
};
