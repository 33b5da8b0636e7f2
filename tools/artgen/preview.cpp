// A game frame made by the game's own code from the picture files: the game starts
// from its menu on the headless backend, the playfield is arranged into a scene, a few
// frames run, and the draw calls of the last one are painted as the window would show
// them. A change to the game's drawing shows in the preview without touching this file.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "headless_game.h"
#include "pictures.h"
#include "platform/random.h"
#include "playfield/game_object_layer.h"
#include "playfield/helper.h"
#include "playfield/monster.h"
#include "playfield/token.h"
#include "records/highscore.h"
#include "records/startup_error.h"
#include "screens/menu.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t SEED = 11;          // sway phases and token directions of every scene
constexpr int CLOCK_SHOWN_MS = 83450;  // the game clock in the playing scenes: 1:23.45
constexpr int SETTLE_FRAMES = 20;      // frames an arranged playfield runs before it is painted
constexpr int HIT_FRAMES_BEFORE = 4;   // the scene's click comes this many frames before the painted one
constexpr int COUNTDOWN_SHOWN_MS = -2600;  // the countdown scene shows the clock at this, its first digit
constexpr int MAX_FRAMES = 2000;       // a bound on waiting for the game to get somewhere

struct MonsterAt {
  int lane;
  int face;  // index into monster_faces
  int health;
  bool helper_left;
  bool helper_right;
  bool heals;        // its helpers heal it shortly before the painted frame, so a heal text rises
};

struct TokenAt {
  int lane;
  int kind;
  int dir;     // +1 drifts to the right, -1 to the left
  int age_ms;  // in the painted frame
};

struct Scene {
  const char* name;
  int wave;
  std::vector<MonsterAt> monsters;
  std::vector<TokenAt> tokens;
  std::array<int, 3> slots;  // token class per slot, -1 empty
  int hit_lane;              // the lane whose monster is clicked just before the painted frame, -1 none
};

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      // A busy wave: a pair of tokens collected (the special runs), a wounded monster
      // being healed, another just hit, tokens bouncing.
      {"play", 7,
       {{1, 6, 60, false, true, true}, {2, 1, 100, false, false, false}, {4, 3, 60, true, true, false}},
       {{3, 0, 1, 650}, {0, 2, -1, 1000}},
       {1, 1, 2},
       4},
      // Every lane taken: monsters 0-4 and helpers on both sides.
      {"lanes", 4,
       {{0, 0, 100, true, true, false},
        {1, 1, 80, true, false, false},
        {2, 2, 70, false, false, false},
        {3, 3, 50, false, true, false},
        {4, 4, 30, false, false, false}},
       {},
       {0, -1, -1},
       -1},
      // The other two monsters and all three tokens.
      {"lanes2", 9,
       {{0, 5, 100, false, false, false},
        {1, 6, 90, false, false, false},
        {3, 2, 90, true, false, false},
        {4, 0, 20, false, true, false}},
       {{2, 0, -1, 1400}, {2, 1, -1, 700}, {3, 2, 1, 1200}},
       {2, 0, -1},
       -1},
  };
  return scenes;
}

// A folder holding gfx/ with the pictures of gfx_dir; files gfx_dir lacks (the font, when
// only the generated pictures are there) come from the game's committed gfx/. Removed with
// everything in it when the object goes.
class ComposedGfx {
 public:
  bool Make(const fs::path& gfx_dir, std::string* error) {
    std::string pattern = (fs::temp_directory_path() / "murkhollow-preview-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      *error = "cannot make a scratch folder in " + fs::temp_directory_path().string();
      return false;
    }
    root_ = pattern;
    std::error_code ec;
    fs::create_directory(root_ / "gfx", ec);
    for (const fs::path& source : {gfx_dir, fs::path(MURKHOLLOW_GAME_GFX_DIR)}) {
      for (auto it = fs::directory_iterator(source, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path link = root_ / "gfx" / it->path().filename();
        if (!fs::exists(link)) fs::create_symlink(fs::absolute(it->path()), link, ec);
      }
      if (ec) {
        *error = "cannot gather the pictures of " + source.string() + ": " + ec.message();
        return false;
      }
    }
    return true;
  }
  ~ComposedGfx() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// Runs frames until the condition holds; false when the game ended or it never did.
template <class Condition>
bool RunUntil(Condition done) {
  for (int i = 0; i < MAX_FRAMES && !done(); ++i) {
    if (!RunFrames(1)) return false;
  }
  return done();
}

// A click on "Start Game", then frames until the game screen has slid in.
bool StartGame() {
  ClickAt(START_BUTTON_X, MENU_BUTTONS_Y);
  return RunUntil([] { return app_state == SCREEN_GAME && fade_phase == FADE_NONE; });
}

// Lays the scene out on a fresh playfield in the game's own objects.
// capture_ms is the time of the painted frame.
void Arrange(const Scene& scene, int capture_ms) {
  Game::ResetGame();
  Game::start_time = capture_ms - CLOCK_SHOWN_MS;
  Game::wave = scene.wave;
  for (const MonsterAt& at : scene.monsters) {
    TGameObjectLayer* lane = lanes[static_cast<size_t>(at.lane)].get();
    const auto spot = lane_positions[static_cast<size_t>(at.lane)];
    TMonster* monster = std::make_shared<TMonster>()->Init(monster_faces[static_cast<size_t>(at.face)].get(), lane);
    monster->Position(spot[0], spot[1]);
    monster->health = at.health;
    for (int side = 0; side < 2; ++side) {
      if (!(side == 0 ? at.helper_left : at.helper_right)) continue;
      THelper* helper = std::make_shared<THelper>()->Init(side, lane);
      helper->state = THelper::STATE_LIVE;
      // Arrived long enough ago that the green flash is over when the frame is painted; the
      // next heal is due after it, or just long enough before it for the flash to be over.
      helper->healtime = capture_ms + (at.heals ? -120 : 100);
    }
  }
  for (const TokenAt& at : scene.tokens) {
    TGameObjectLayer& lane = *lanes[static_cast<size_t>(at.lane)];
    const bool borrowed = !lane.monster;
    if (borrowed) {
      const auto spot = lane_positions[static_cast<size_t>(at.lane)];
      std::make_shared<TMonster>()->Init(monster_faces[0].get(), &lane)->Position(spot[0], spot[1]);
    }
    TToken* token = std::make_shared<TToken>()->Init(at.kind, &lane);
    token->time = capture_ms - at.age_ms;
    token->dir = at.dir;
    if (borrowed) lane.monster.reset();
  }
  Game::token_slots = scene.slots;
  Game::tokens_collected = 0;
  for (int slot : scene.slots) Game::tokens_collected += slot >= 0 ? 1 : 0;
}

bool RunScene(const Scene& scene, HeadlessBackend& backend) {
  Arrange(scene, static_cast<int>(backend.Millisecs()) + (SETTLE_FRAMES - 1) * backend.Step());
  if (!RunFrames(SETTLE_FRAMES - HIT_FRAMES_BEFORE)) return false;
  if (scene.hit_lane >= 0) {
    const auto& monster = lanes[static_cast<size_t>(scene.hit_lane)]->monster;
    if (monster) ClickAt(static_cast<int>(monster->x), static_cast<int>(monster->y));
  }
  return RunFrames(HIT_FRAMES_BEFORE);
}

// The menu scene: a table of made-up players, and one time just entered, which the menu
// shows in its highlight colour.
struct MenuEntry {
  const char* name;
  int time_ms;
};
constexpr MenuEntry MENU_TABLE[] = {
    {"Mossback", 21480},  {"Willow", 24310},    {"Fen Runner", 27950}, {"Brackish Bo", 31020},
    {"Toadkisser", 33870}, {"Mirelight", 38440}, {"Rushwick", 42150},   {"Peat", 47730},
    {"Sallow Jane", 55210}};
constexpr MenuEntry MENU_NEW_ENTRY = {"Marsh Walker", 21490};

// Writes the menu scene's table as the game's highscore file into dir.
bool WriteMenuTable(const fs::path& dir) {
  std::ofstream file(dir / HIGHSCORE_FILE, std::ios::binary);
  for (const MenuEntry& entry : MENU_TABLE) file << entry.name << "\r\n" << entry.time_ms << "\r\n";
  return static_cast<bool>(file.flush());
}

// The menu at rest, after the new time was entered.
bool RunMenuScene() {
  THighscore::Enter(TextFromBytes(MENU_NEW_ENTRY.name), MENU_NEW_ENTRY.time_ms);
  return RunUntil([] { return app_state == SCREEN_MENU && fade_phase == FADE_NONE; });
}

}  // namespace

bool WritePreview(const std::string& gfx_dir, const std::string& scene_name, const std::string& out_path,
                  std::string* error) {
  const Scene* scene = nullptr;
  for (const Scene& candidate : Scenes()) {
    if (scene_name == candidate.name) scene = &candidate;
  }
  const bool menu = scene_name == "menu";
  if (!scene && scene_name != "countdown" && !menu) {
    *error = "unknown scene " + scene_name + " (play, lanes, lanes2, countdown or menu)";
    return false;
  }
  const fs::path out = fs::absolute(out_path);
  ComposedGfx gfx;
  if (!gfx.Make(gfx_dir, error)) return false;
  const ScopedCurrentDirectory inside(gfx.Root());
  if (menu && !WriteMenuTable(gfx.Root())) {
    *error = "cannot write a highscore table in " + gfx.Root().string();
    return false;
  }

  HeadlessGame game;
  HeadlessBackend& backend = game.Backend();
  try {
    App::Startup();
  } catch (const StartupError& failure) {
    *error = failure.what();
    return false;
  }
  App::OpenWindow();
  SeedRnd(SEED);
  bool ran = menu ? RunMenuScene() : StartGame();
  if (ran && scene) ran = RunScene(*scene, backend);
  if (ran && !scene && !menu) ran = RunUntil([] { return Game::elapsed >= COUNTDOWN_SHOWN_MS; });
  if (!ran) {
    *error = "the game did not reach the scene " + scene_name;
    return false;
  }
  FramePainter painter(SCREEN_WIDTH, SCREEN_HEIGHT);
  PaintLastFrame(backend, painter);
  if (!WriteFramesPng(out.string(), {&painter})) {
    *error = "cannot write " + out.string();
    return false;
  }
  return true;
}

}  // namespace artgen
