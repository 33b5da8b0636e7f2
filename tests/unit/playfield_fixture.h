// The playfield on the headless backend: fixture art written by the test and loaded by
// Game::Load, a font whose glyphs are recorded but have no pixels, a fresh game, and a
// clock, mouse and click set by the test.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "platform/random.h"
#include "playfield/game_object_face.h"
#include "playfield/game_object_layer.h"
#include "playfield/helper.h"
#include "playfield/monster.h"
#include "playfield/oh_text.h"
#include "playfield/token.h"
#include "records/font.h"
#include "support/headless.h"
#include "unit/fixture_png.h"

class PlayfieldTest : public HeadlessTest {
 public:
  // Fully solid square faces of these sizes, in pixels.
  static constexpr int MONSTER_SIZE = 256;
  static constexpr int HELPER_SIZE = 128;
  static constexpr int TOKEN_SIZE = 64;
  static constexpr int GLYPH_WIDTH = 8;   // pixels per character of the fixture font
  static constexpr int FONT_HEIGHT = 16;  // pixels
  static constexpr int START = 100000;    // time_now when a test begins, ms

 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadArtFrom(ArtDir());
    font = MakeFont();
    time_now = START;
    mouse_x = mouse_y = -10000;
    mouse_hits = 0;
    Game::click = 0;
    SeedRnd(1);
    Game::ResetGame();
  }

  // Frees what SetUp made, as the program's end does, so that no later test finds the
  // fixture's lanes or art still alive.
  void TearDown() override {
    Game::Unload();
    font.reset();
  }

  // A directory holding the fixture art in gfx/, written once per test process.
  static const std::filesystem::path& ArtDir() {
    static const std::filesystem::path dir = [] {
      auto made = fixture::ProcessDir() / "art";
      WriteArt(made);
      return made;
    }();
    return dir;
  }

  // Every art file the game loads, as small fixture pictures, under dir/gfx.
  static void WriteArt(const std::filesystem::path& dir) {
    const auto gfx = dir / "gfx";
    auto square = [](int size) { return fixture::Picture{size, size}; };
    for (int i = 0; i < MONSTER_FACE_COUNT; ++i)
      fixture::WritePng(gfx / ("monster" + std::to_string(i) + ".png"), square(MONSTER_SIZE));
    for (int i = 0; i < HELPER_FACE_COUNT; ++i)
      fixture::WritePng(gfx / ("helper" + std::to_string(i) + ".png"), square(HELPER_SIZE));
    for (int i = 0; i < TOKEN_FACE_COUNT; ++i)
      fixture::WritePng(gfx / ("token" + std::to_string(i) + ".png"), square(TOKEN_SIZE));
    fixture::WritePng(gfx / "special.png", fixture::Picture{48, 40});
    fixture::WritePng(gfx / "background.png", fixture::Picture{32, 24, false});
    fixture::WritePng(gfx / "shadow.png", fixture::Picture{40, 20, false});
    fixture::WritePng(gfx / "shadow_token.png", fixture::Picture{20, 10, false});
    fixture::WritePng(gfx / "countdown.png", fixture::Picture{384, 128});
  }

  // Game::Load run in dir, as if the program lived there; the working directory is restored.
  static void LoadArtFrom(const std::filesystem::path& dir) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    struct Back {
      std::filesystem::path path;
      ~Back() { std::filesystem::current_path(path); }
    } back{before};
    Game::Load();
  }

  static std::unique_ptr<TFont> MakeFont() {
    auto made = std::make_unique<TFont>();
    made->image = std::make_unique<TImage>();
    made->image->path = "font";
    made->image->frames.resize(256);
    made->widths.fill(GLYPH_WIDTH);
    made->cellsize = GLYPH_WIDTH;
    made->fontheight = FONT_HEIGHT;
    return made;
  }

  static TGameObjectLayer& Lane(int lane) { return *lanes[static_cast<size_t>(lane)]; }

  // A monster on the lane's spot, as the spawner puts it there.
  static TMonster& PutMonster(int lane, int face = 0) {
    const auto spot = lane_positions[static_cast<size_t>(lane)];
    std::make_shared<TMonster>()->Init(monster_faces[static_cast<size_t>(face)].get(), &Lane(lane))->Position(
        spot[0], spot[1]);
    return *Lane(lane).monster;
  }

  static THelper& PutHelper(int lane, int side) { return *std::make_shared<THelper>()->Init(side, &Lane(lane)); }

  static TToken& DropToken(int lane, int kind = 0) { return *std::make_shared<TToken>()->Init(kind, &Lane(lane)); }

  // The lanes' update pass of a game frame: front (4) to back (0).
  static void UpdateLanes() {
    for (int lane = LANE_COUNT - 1; lane >= 0; --lane) Lane(lane).Update();
  }

  // The lanes' drawing of a game frame, recorded afresh: all shadows, then all sprites.
  static void DrawLanes() {
    Cls();
    for (int lane = 0; lane < LANE_COUNT; ++lane) Lane(lane).DrawShadows();
    for (int lane = 0; lane < LANE_COUNT; ++lane) Lane(lane).Draw();
  }

  static void ClickAt(int x, int y) {
    mouse_x = x;
    mouse_y = y;
    Game::click = 1;
  }

  template <class T>
  static std::vector<T*> All(TList<T>& list) {
    std::vector<T*> out;
    list.ForEach([&](T& item) { out.push_back(&item); });
    return out;
  }

  // The draw calls recorded since the last Cls whose image came from path.
  std::vector<DrawCall> CallsOf(const std::string& path) const {
    std::vector<DrawCall> out;
    for (const auto& call : backend->Calls())
      if (call.kind == DrawCall::IMAGE && call.path == path) out.push_back(call);
    return out;
  }
};
