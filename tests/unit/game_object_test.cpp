// The base game object: placing on the grid, position update, the click test and drawing.
#include "playfield/game_object.h"

#include <gtest/gtest.h>

#include "app/shell.h"
#include "playfield/game_object_face.h"
#include "support/headless.h"
#include "unit/fixture_png.h"

namespace {

// Each test gets a fresh object whose face is a 5 by 3 image with only column 2 opaque. The Hit
// tests can then tell the centre column from the columns beside it.
class GameObjectTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // 5 x 3, solid only in the centre column 2.
    const auto path = fixture::ProcessDir() / "objects" / "column.png";
    fixture::WritePng(path, {5, 3, true, [](int x, int) {
                               return std::array<uint8_t, 4>{1, 2, 3, static_cast<uint8_t>(x == 2 ? 255 : 0)};
                             }});
    face.Init(path.string());
    // The face is a member declared before object, so object is destroyed first and its face
    // pointer never outlives the face in this fixture.
    object->SetFace(&face);
  }

  TGameObjectFace face;
  std::shared_ptr<TGameObject> object = std::make_shared<TGameObject>();
};

TEST_F(GameObjectTest, PositionTruncatesGridUnitsTowardZeroAndRestsThere) {
  struct Case {
    float gx, gy;
    int pos_x, pos_y;
  } cases[] = {{12.0f, 4.0f, 768, 256}, {4.0f, 6.25f, 256, 400}, {0.999f, 0.0f, 63, 0}, {-0.01f, 4.75f, 0, 304}};
  for (const Case& c : cases) {
    // The offsets are set to non-zero values first, so the checks below prove that Position clears
    // them and leaves x and y exactly at the rest position.
    object->fine_x = 5.0f;
    object->fine_y = -5.0f;
    object->Position(c.gx, c.gy);
    EXPECT_EQ(object->pos_x, c.pos_x) << "Position(" << c.gx << ", " << c.gy << ")";
    EXPECT_EQ(object->pos_y, c.pos_y) << "Position(" << c.gx << ", " << c.gy << ")";
    EXPECT_EQ(object->fine_x, 0.0f);
    EXPECT_EQ(object->fine_y, 0.0f);
    EXPECT_EQ(object->x, static_cast<float>(c.pos_x));
    EXPECT_EQ(object->y, static_cast<float>(c.pos_y));
  }
}

TEST_F(GameObjectTest, UpdateAddsTheMotionOffsetToTheRestPosition) {
  object->pos_x = 256;
  object->pos_y = 100;
  object->fine_x = -3.5f;
  object->fine_y = 0.25f;
  object->Update();
  // 256 + -3.5 = 252.5 and 100 + 0.25 = 100.25. Update adds the fine offsets to pos without
  // rounding.
  EXPECT_EQ(object->x, 252.5f);
  EXPECT_EQ(object->y, 100.25f);
}

// The mouse minus x is truncated, not floored. At x 10.5 the offset -0.5 becomes 0, the solid
// centre column; flooring would give -1, the transparent column, and the first case would fail.
TEST_F(GameObjectTest, HitTruncatesTheMouseOffsetTowardZero) {
  mouse_x = 10;
  mouse_y = 20;
  object->y = 20.0f;
  struct Case {
    float x;
    bool hit;
    const char* why;
  } cases[] = {
      {10.5f, true, "offset -0.5 tests the centre column"},
      {11.5f, false, "offset -1.5 tests the column left of the centre"},
      {9.5f, true, "offset 0.5 tests the centre column"},
      {8.5f, false, "offset 1.5 tests the column right of the centre"},
  };
  for (const Case& c : cases) {
    object->x = c.x;
    EXPECT_EQ(object->Hit(1), c.hit) << "object at x " << c.x << ": " << c.why;
  }
}

// The mouse sits on the solid centre pixel. A non-zero argument hits, but zero does not, so the
// pixel alone never decides a hit.
TEST_F(GameObjectTest, HitWithoutClicksIsFalseEvenOnASolidPixel) {
  mouse_x = 10;
  mouse_y = 20;
  object->x = 10.0f;
  object->y = 20.0f;
  EXPECT_TRUE(object->Hit(3));
  EXPECT_FALSE(object->Hit(0));
}

// Draw sets no alpha or colour of its own. The recorded call carries the 0.5 alpha and the red 1
// set beforehand.
TEST_F(GameObjectTest, DrawPutsFrameZeroAtXYUnderTheCallersDrawingState) {
  object->x = 12.5f;
  object->y = 7.0f;
  SetAlpha(0.5f);
  SetColor(1, 2, 3);
  Cls();
  object->Draw();
  ASSERT_EQ(backend->Calls().size(), 1u);
  const DrawCall& call = backend->Calls()[0];
  EXPECT_EQ(call.path, face.image->path);
  EXPECT_EQ(call.frame, 0);
  EXPECT_EQ(call.x, 12.5f);
  EXPECT_EQ(call.y, 7.0f);
  EXPECT_EQ(call.state.alpha, 0.5f);
  EXPECT_EQ(call.state.r, 1);
}

}  // namespace
