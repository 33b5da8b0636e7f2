#include "playfield/oh_text.h"

#include "frame/frame_state.h"
#include "frame/palette.h"
#include "playfield/game_object_layer.h"
#include "records/font.h"

TOHText* TOHText::Init(const Text& text, int at_x, int at_y, int kind, TGameObjectLayer* lane) {
  txt = text;
  x = static_cast<float>(at_x);
  y = static_cast<float>(at_y - START_ABOVE);
  class_ = kind;
  layer = lane;
  time = time_now + LIFETIME;
  layer->ohtexts.AddLast(shared_from_this());
  return this;
}

void TOHText::Update() {
  // The rest of the update still runs after leaving the lane; the text is just not drawn again.
  if (time_now >= time) layer->ohtexts.Remove(this);
  y = y - RISE_PER_FRAME;
}

void TOHText::Draw() {
  // Any other class keeps the colour of whatever was drawn before.
  if (class_ == CLASS_DAMAGE) SetDrawColor(COLOR_TEXT_DAMAGE);
  else if (class_ == CLASS_HEAL) SetDrawColor(COLOR_TEXT_HEAL);
  font->Draw(txt, x, y, 1, 1);
}
