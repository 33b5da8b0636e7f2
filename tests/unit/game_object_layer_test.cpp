// Lanes: the update order that decides who takes the click, the drawing order, the
// shadow pass and objects leaving their lane while it walks them.
#include "playfield/game_object_layer.h"

#include <gtest/gtest.h>

#include "unit/playfield_fixture.h"

namespace {

class GameObjectLayerTest : public PlayfieldTest {
 protected:
  // Turns the backend's calls into their paths, with rectangles as "rect", and collapses runs of
  // the same path so each drawn kind shows once per stretch.
  std::vector<std::string> DrawnPaths() const {
    std::vector<std::string> out;
    for (const auto& call : backend->Calls()) {
      const std::string path = call.kind == DrawCall::RECT ? "rect" : call.path;
      if (out.empty() || out.back() != path) out.push_back(path);
    }
    return out;
  }
};

// An empty lane records no calls in either pass and leaves the blend mode at alpha.
TEST_F(GameObjectLayerTest, AnEmptyLaneDrawsNothingAndLeavesAlphaBlending) {
  Lane(3).Update();
  Cls();
  Lane(3).DrawShadows();
  Lane(3).Draw();
  EXPECT_TRUE(backend->Calls().empty());
  EXPECT_EQ(GetBlend(), BLEND_ALPHA);
}

TEST_F(GameObjectLayerTest, ShadowsFirstThenHelpersMonsterTokensAndTexts) {
  PutMonster(0);
  PutHelper(0, 1);
  DropToken(0);
  std::make_shared<TOHText>()->Init(u"7", 100, 400, TOHText::CLASS_HEAL, &Lane(0));
  // One lane holds each kind: the shadows of the monster and the token come first, then the
  // helper, the monster, a rectangle, the token and the text drawn through the font.
  DrawLanes();
  EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"gfx/shadow.png", "gfx/shadow_token.png", "gfx/helper1.png",
                                                    "gfx/monster0.png", "rect", "gfx/token0.png", "font"}));
  // Only the shadow pictures are drawn with multiply blending; everything else, and the state left
  // after the lanes, is alpha.
  for (const auto& call : backend->Calls()) {
    const bool shadow = call.path.rfind("gfx/shadow", 0) == 0;
    EXPECT_EQ(call.state.blend, shadow ? BLEND_MULTIPLY : BLEND_ALPHA) << call.path;
  }
  EXPECT_EQ(GetBlend(), BLEND_ALPHA);
}

TEST_F(GameObjectLayerTest, HelpersCastNoShadow) {
  PutMonster(1);
  PutHelper(1, 0);
  // Removing the monster leaves only the helper, and no shadow is drawn for it.
  Lane(1).monster.reset();
  DrawLanes();
  EXPECT_EQ(DrawnPaths(), std::vector<std::string>{"gfx/helper0.png"});
}

TEST_F(GameObjectLayerTest, ATokenOverTheMonsterTakesTheClickWhileASlotIsFree) {
  TMonster& monster = PutMonster(0);
  DropToken(0);
  Lane(0).Update();  // the token rises to the monster's spot
  ClickAt(256, 256);
  Lane(0).Update();
  // The click takes the token into a free slot and the monster keeps its full 100 health.
  EXPECT_EQ(Game::tokens_collected, 1);
  EXPECT_EQ(monster.health, 100);
}

TEST_F(GameObjectLayerTest, WithTheSlotsFullTheClickGoesThroughTheTokenToTheMonster) {
  // Three collected tokens leave no free slot, so the token stays in the lane and the click costs
  // the monster 10 health.
  Game::tokens_collected = 3;
  TMonster& monster = PutMonster(0);
  DropToken(0);
  Lane(0).Update();
  ClickAt(256, 256);
  Lane(0).Update();
  EXPECT_EQ(Lane(0).tokens.Count(), 1);
  EXPECT_EQ(monster.health, 90);
}

TEST_F(GameObjectLayerTest, TheMonsterTakesAClickWhereItOverlapsItsHelper) {
  TMonster& monster = PutMonster(0);
  THelper& helper = PutHelper(0, 1);
  helper.state = THelper::STATE_LIVE;
  helper.healtime = START + 10000;
  Lane(0).Update();
  ClickAt(360, 150);
  ASSERT_TRUE(helper.Hit(1) && monster.Hit(1)) << "the fixture should put both under the mouse";
  Lane(0).Update();
  EXPECT_EQ(monster.health, 90);
  EXPECT_EQ(helper.state, THelper::STATE_LIVE);
}

TEST_F(GameObjectLayerTest, TheFrontLaneTakesAClickWhereTwoMonstersOverlap) {
  TMonster& front = PutMonster(4);
  TMonster& back = PutMonster(3);
  // The monsters of lanes 4 and 3 overlap at (576, 376); only lane 4's monster loses health.
  ClickAt(576, 376);
  UpdateLanes();
  EXPECT_EQ(front.health, 90);
  EXPECT_EQ(back.health, 100);
}

TEST_F(GameObjectLayerTest, ATokenDroppedThisFrameIsDrawnAtRestAndFirstMovesNextFrame) {
  PutMonster(0);
  PutHelper(0, 0);
  // With special at 1, one click leaves the lane without its monster and with a single token at y
  // 448.
  Game::special = 1;
  ClickAt(256, 256);
  Lane(0).Update();
  ASSERT_EQ(Lane(0).monster, nullptr);
  const auto tokens = All(Lane(0).tokens);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0]->y, 448.0f) << "not updated in the frame it was dropped";
  EXPECT_EQ(Lane(0).helpers.Count(), 0) << "the hidden helper saw the empty lane in the same pass";
  DrawLanes();
  EXPECT_EQ(DrawnPaths(), (std::vector<std::string>{"gfx/shadow_token.png", "gfx/token0.png", "font"}))
      << "the dead monster is not drawn";
  // Advancing time_now by 16 before the next Update moves the token above 448.
  time_now += 16;
  Lane(0).Update();
  EXPECT_LT(tokens[0]->y, 448.0f) << "hops from the next frame on";
}

TEST_F(GameObjectLayerTest, ATokenLeavingDuringTheWalkDoesNotStopTheNextOneFromMoving) {
  PutMonster(0);
  TToken& first = DropToken(0);
  TToken& second = DropToken(0);
  second.time = START - 1000;  // far along its drift, away from the first
  Lane(0).Update();
  // Clicking the first token removes it from the lane during the same Update that must still move
  // the second.
  ClickAt(static_cast<int>(first.x), static_cast<int>(first.y));
  const float before = second.x;
  time_now += 16;
  Lane(0).Update();
  EXPECT_EQ(All(Lane(0).tokens), std::vector<TToken*>{&second});
  EXPECT_NE(second.x, before) << "the second token is still updated in the same pass";
}

}  // namespace
