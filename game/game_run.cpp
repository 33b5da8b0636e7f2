// One frame of the game screen: clock, waves, the click, the lanes, the token special
// and the playfield with its heads-up display.
#include <algorithm>
#include <vector>

#include "frame/frame_state.h"
#include "frame/palette.h"
#include "frame/time_format.h"
#include "game/game.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "playfield/degrees.h"
#include "playfield/game_object_face.h"
#include "playfield/game_object_layer.h"
#include "playfield/helper.h"
#include "records/font.h"
#include "records/highscore.h"

namespace {

constexpr int LEAD_OUT_MS = 3000;     // play goes on this long after the last wave is cleared
constexpr int SPECIAL_MS = 2000;      // how long a token special lasts
constexpr int FLICKER_AFTER_MS = 1500;  // the indicator flickers in the special's last 500 ms

void UpdateClockAndEnd() {
  Game::elapsed = time_now - Game::start_time;
  if (Game::end_time == 0) {
    if (Game::elapsed >= 0) Game::finish_time = Game::elapsed;
  } else if (time_now > Game::end_time) {
    // Asked again every frame until the shell has left the screen; the repeats change nothing.
    THighscore::UnNewAll();
    App::ChangeState(THighscore::IsRankedTime(Game::finish_time) ? SCREEN_NAME_ENTRY : SCREEN_RESULT);
  }
}

// Helpers still in the lanes when a wave comes belong to monsters already dead: sliding
// back up, or still arriving (and then healing the new monster in their lane). In free
// play they stay until they are gone, holding their places; in a race they leave at
// once, so that the new wave's helpers get the race's places whatever the player left
// behind.
void ClearLeftHelpers() {
  for (auto& lane : lanes) {
    std::vector<const THelper*> left;
    lane->helpers.ForEach([&](const THelper& helper) { left.push_back(&helper); });
    for (const THelper* helper : left) lane->helpers.Remove(helper);
  }
}

void SpawnWaveOrFinish() {
  if (Game::elapsed < 0 || Game::CountMonsters() != 0) return;
  if (Game::wave < WAVE_COUNT) {
    if (Game::race_course) ClearLeftHelpers();
    for (int i = 0; i < wave_monsters[static_cast<size_t>(Game::wave)]; ++i) Game::SpawnRandomMonster();
    for (int i = 0; i < wave_helpers[static_cast<size_t>(Game::wave)]; ++i) Game::SpawnRandomHelper();
    ++Game::wave;
  } else if (Game::end_time == 0) {
    Game::end_time = time_now + LEAD_OUT_MS;
  }
}

void DrawPlayfield() {
  SetSlide(1.0f);
  SetDrawColor(COLOR_IMAGE);
  DrawImage(*background_image, 0, 0, 0);
  for (auto& lane : lanes) lane->DrawShadows();
  for (auto& lane : lanes) lane->Draw();
}

void DrawHud() {
  SetDrawColor(COLOR_HUD);
  SetSlide(0.0f);
  font->Draw(u"Level " + IntToText(Game::wave), 64, 704, 0, 1);
  SetSlide(0.5f);
  font->Draw(FormatTime(Game::finish_time), 960, 704, 2, 1);

  SetDrawColor(COLOR_IMAGE);
  for (int i = 0; i < 3; ++i) {
    SetSlide(0.7f + static_cast<float>(i) / 10.0f);
    const int slot = Game::token_slots[static_cast<size_t>(i)];
    if (slot >= 0) DrawImage(*token_faces[static_cast<size_t>(slot)]->image, static_cast<float>((i + 7) * 64), 704, 0);
  }
}

void DrawSpecialIndicator() {
  if (Game::special == 0) return;
  SetDrawColor(COLOR_SPECIAL);
  SetSlide(0.8f);
  SetBlend(BLEND_ADDITIVE);
  const auto s = static_cast<float>(0.9 + 0.1 * SinDeg(static_cast<double>(time_now) / 1000.0 * 1800.0));
  SetScale(s, s);
  const int v = time_now - Game::special_end + SPECIAL_MS;
  if (v > FLICKER_AFTER_MS) SetAlpha(static_cast<float>(0.6 + 0.4 * SinDeg(static_cast<double>(v) / 1000.0 * 3600.0)));
  DrawImage(*special_image, 512, 704, 0);
  SetBlend(BLEND_ALPHA);
  SetScale(1.0f, 1.0f);
  SetAlpha(1.0f);
}

void DrawCountdown() {
  if (Game::elapsed >= 0) return;
  const int n = -Game::elapsed / 1000;
  if (n > 2) return;
  // No slide of its own: the last one (the third token slot's) applies.
  SetDrawColor(COLOR_COUNTDOWN);
  DrawImage(*countdown_image, 512, 448, n);
}

// Escape leaves a running game, its countdown and lead-out included. Once a finished game
// has asked for the game-over screen, a press is still read (so it does not carry over to
// the next screen) but no longer turns the fade toward the menu: the time would be lost.
void HandleEscape() {
  const bool leaving = Game::end_time != 0 && time_now > Game::end_time;
  if (KeyHits(KEY_ESCAPE) != 0 && !leaving) App::ChangeState(SCREEN_MENU);
}

}  // namespace

int Game::Run() {
  UpdateClockAndEnd();
  HandleEscape();
  SpawnWaveOrFinish();
  click = mouse_hits;
  for (int i = LANE_COUNT - 1; i >= 0; --i) lanes[static_cast<size_t>(i)]->Update();
  CheckTokenSpecial();
  DrawPlayfield();
  DrawHud();
  DrawSpecialIndicator();
  DrawCountdown();
  return 0;
}

int Game::CheckTokenSpecial() {
  if (special_end != 0) {
    if (time_now > special_end) {
      token_slots = {-1, -1, -1};
      tokens_collected = 0;
      special = 0;
      special_end = 0;
    }
    return 0;
  }
  if (tokens_collected == 3) {
    std::array<int, 3> counts{};
    for (int slot : token_slots) {
      if (slot >= 0 && slot < 3) ++counts[static_cast<size_t>(slot)];
    }
    const int most = std::max({counts[0], counts[1], counts[2]});
    special = most == 1 ? 3 : most == 2 ? 2 : 1;
    special_end = time_now + SPECIAL_MS;
  }
  return 0;
}
