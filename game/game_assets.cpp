// The game's art, the lanes, and the two operations that fill them: Load at start-up and
// ResetGame at the start of every game.
#include <string>

#include "frame/frame_state.h"
#include "game/game.h"
#include "platform/game_marks.h"
#include "platform/random.h"
#include "playfield/game_object_face.h"
#include "playfield/game_object_layer.h"
#include "playfield/required_image.h"

std::array<std::shared_ptr<TGameObjectLayer>, LANE_COUNT> lanes;

namespace {

constexpr int COUNTDOWN_CELL = 128;  // pixels, width and height of one countdown frame
constexpr int COUNTDOWN_FRAMES = 3;
constexpr int LEAD_IN_TIME = 5000;   // ms from the reset to clock zero: transition and countdown

template <size_t N>
void LoadFaces(std::array<std::unique_ptr<TGameObjectFace>, N>& faces, const std::string& stem) {
  for (size_t i = 0; i < N; ++i) {
    faces[i] = std::make_unique<TGameObjectFace>();
    faces[i]->Init(stem + std::to_string(i) + ".png");
  }
}

template <size_t N>
void FreeFaces(std::array<std::unique_ptr<TGameObjectFace>, N>& faces) {
  for (size_t i = N; i-- > 0;) faces[i].reset();
}

std::unique_ptr<TImage> LoadCentred(const std::string& path) {
  std::string error;
  auto image = RequireImage(LoadImage(path, &error), error);
  image->MidHandle();
  return image;
}

}  // namespace

int Game::Load() {
  LoadFaces(monster_faces, "gfx/monster");
  LoadFaces(helper_faces, "gfx/helper");
  LoadFaces(token_faces, "gfx/token");
  special_image = LoadCentred("gfx/special.png");
  std::string error;
  // The background is drawn from its top-left corner.
  background_image = RequireImage(LoadImage("gfx/background.png", &error), error);
  shadow_image = LoadCentred("gfx/shadow.png");
  token_shadow_image = LoadCentred("gfx/shadow_token.png");
  countdown_image = RequireImage(
      LoadAnimImage("gfx/countdown.png", COUNTDOWN_CELL, COUNTDOWN_CELL, 0, COUNTDOWN_FRAMES, &error), error);
  countdown_image->MidHandle();
  return 0;
}

void Game::Unload() {
  // The lanes first: their objects wear the faces. Then the art, last loaded first.
  for (size_t i = lanes.size(); i-- > 0;) lanes[i].reset();
  countdown_image.reset();
  token_shadow_image.reset();
  shadow_image.reset();
  background_image.reset();
  special_image.reset();
  FreeFaces(token_faces);
  FreeFaces(helper_faces);
  FreeFaces(monster_faces);
}

int Game::ResetGame() {
  MarkGameStart();
  // A race's game starts its course anew from the race's seed; free play draws on.
  race_course = StartRaceCourse();
  wave = 0;
  start_time = time_now + LEAD_IN_TIME;
  token_slots = {-1, -1, -1};
  tokens_collected = 0;
  special = 0;
  special_end = 0;
  finish_time = 0;
  end_time = 0;
  // Replacing a lane discards everything the previous game left in it.
  for (auto& lane : lanes) {
    lane = std::make_shared<TGameObjectLayer>();
    lane->Init();
  }
  return 0;
}
