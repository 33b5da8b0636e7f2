// Monsters: joining the lane, damage by special, death and its token, the sway, the hit
// tint, the health bar and the shadow.
#include "playfield/monster.h"

#include <gtest/gtest.h>

#include "unit/playfield_fixture.h"

namespace {

class MonsterTest : public PlayfieldTest {
 protected:
  // A click on the monster's centre, handled by its lane as in a game frame.
  void ClickMonster(int lane) {
    // Clicks the monster's truncated centre, then runs the lane update, where the click is
    // handled.
    const TMonster& monster = *Lane(lane).monster;
    ClickAt(static_cast<int>(monster.x), static_cast<int>(monster.y));
    Lane(lane).Update();
  }

  std::vector<std::u16string> Texts(int lane) {
    std::vector<std::u16string> out;
    for (const TOHText* text : All(Lane(lane).ohtexts)) out.push_back(text->txt);
    return out;
  }
};

TEST_F(MonsterTest, InitMakesItTheLanesMonsterWithARandomPhaseButDoesNotPlaceIt) {
  // Reseeding with 3 makes Init see the same random sequence, so motion_offset must equal the
  // value just drawn.
  SeedRnd(3);
  const int offset = RandInt(359);
  SeedRnd(3);
  auto made = std::make_shared<TMonster>();
  TMonster* returned = made->Init(monster_faces[4].get(), &Lane(1));
  EXPECT_EQ(returned, made.get());
  EXPECT_EQ(Lane(1).monster, made);
  EXPECT_EQ(made->layer, &Lane(1));
  EXPECT_EQ(made->face, monster_faces[4].get());
  EXPECT_EQ(made->motion_offset, offset);
  EXPECT_EQ(made->health, 100);
  EXPECT_EQ(made->hittime, 0);
  EXPECT_EQ(made->pos_x, 0);
  EXPECT_EQ(made->pos_y, 0);
}

TEST_F(MonsterTest, DamagePerSpecialDecidesWhichHitKills) {
  struct Case {
    int special;
    int hits_to_kill;
    const char16_t* first_text;
  } cases[] = {{0, 10, u"10"}, {1, 1, u"100"}, {2, 5, u"20"}, {3, 2, u"50"}, {9, 10, u"10"}};
  // Damage per click is 10 by default (special 0 and 9), 100 for 1, 20 for 2, 50 for 3, so 100
  // health falls in 10, 1, 5 and 2 hits; the cap of 20 stops a monster that never dies.
  for (const Case& c : cases) {
    Game::ResetGame();
    Game::special = c.special;
    PutMonster(0);
    int hits = 0;
    while (Lane(0).monster && hits < 20) {
      ClickMonster(0);
      ++hits;
      EXPECT_EQ(Game::click, 0) << "the monster takes the click";
    }
    EXPECT_EQ(hits, c.hits_to_kill) << "special " << c.special;
    ASSERT_FALSE(Texts(0).empty());
    EXPECT_EQ(Texts(0).front(), c.first_text) << "special " << c.special;
    EXPECT_EQ(Lane(0).tokens.Count(), 1) << "a dead monster drops one token, special " << c.special;
  }
}

TEST_F(MonsterTest, AHitBelowOneKillsEvenWhenItOvershoots) {
  TMonster& monster = PutMonster(0);
  auto keep = Lane(0).monster;
  // 30 less special 3's 50 leaves -20: the hit is not clipped, the text shows 50, and health below
  // 1 removes the monster.
  monster.health = 30;
  Game::special = 3;
  ClickMonster(0);
  EXPECT_EQ(keep->health, -20);
  EXPECT_EQ(Texts(0), std::vector<std::u16string>{u"50"});
  EXPECT_EQ(Lane(0).monster, nullptr);
}

TEST_F(MonsterTest, SeveralClicksInOneFrameMakeOneHit) {
  TMonster& monster = PutMonster(0);
  ClickAt(256, 256);
  // A click count of 2 still deals one 10-point hit and is reset to 0.
  Game::click = 2;
  Lane(0).Update();
  EXPECT_EQ(monster.health, 90);
  EXPECT_EQ(monster.hittime, START);
  EXPECT_EQ(Game::click, 0);
}

TEST_F(MonsterTest, DamageTextStartsAtTheTruncatedPositionWhereTheClickWasTested) {
  TMonster& monster = PutMonster(4);
  // The fractions show the text starts from truncated coordinates, 256 rather than 256.7.
  monster.x = 256.7f;
  monster.y = 399.2f;
  ClickAt(300, 400);
  Lane(4).Update();
  const auto texts = All(Lane(4).ohtexts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->x, 256.0f);
  EXPECT_EQ(texts[0]->y, 196.0f) << "399 - 200, less the first rise of 3";
  EXPECT_EQ(texts[0]->class_, TOHText::CLASS_DAMAGE);
}

TEST_F(MonsterTest, DeathDropsTheTokenAtTheRestPositionAndEmptiesTheLane) {
  TMonster& monster = PutMonster(0);
  monster.health = 10;
  monster.motion_offset = 0;
  time_now = START + 1000;  // swayed 16 pixels to the side
  Lane(0).Update();
  ASSERT_NEAR(monster.x, 272.0f, 1e-3f);
  ClickMonster(0);
  EXPECT_EQ(Lane(0).monster, nullptr);
  const auto tokens = All(Lane(0).tokens);
  ASSERT_EQ(tokens.size(), 1u);
  // The token goes to the rest x of 256, not the swayed 272.
  EXPECT_EQ(tokens[0]->pos_x, 256);
  EXPECT_EQ(tokens[0]->pos_y, 448);
}

TEST_F(MonsterTest, SwaysInAFigureOfEightAroundItsRestPosition) {
  TMonster& monster = PutMonster(0);
  monster.motion_offset = 0;
  // With offset 0 the values fit x = 256 + 16·sin a and y = 256 + 4·sin 2a over a 4000 ms cycle:
  // at 100500, a = 45°, so x = 256 + 11.3137 and y = 260.
  struct Case {
    int time;
    float x, y;
  } cases[] = {{100000, 256.0f, 256.0f}, {101000, 272.0f, 256.0f}, {102000, 256.0f, 256.0f},
               {103000, 240.0f, 256.0f}, {100500, 267.3137f, 260.0f}};
  for (const Case& c : cases) {
    time_now = c.time;
    Lane(0).Update();
    EXPECT_NEAR(monster.x, c.x, 1e-3f) << "at " << c.time;
    EXPECT_NEAR(monster.y, c.y, 1e-3f) << "at " << c.time;
    DrawLanes();
    ASSERT_EQ(backend->Calls().size(), 3u) << "shadow, face, health bar";
    EXPECT_NEAR(backend->Calls()[2].x, 31.0f, 1e-3f) << "the bar does not sway, at " << c.time;
  }
}

TEST_F(MonsterTest, HitTintFadesFromGreyToWhiteInAHundredMilliseconds) {
  TMonster& monster = PutMonster(0);
  monster.hittime = START;
  // The channel rises from 128 by 127 per 100 ms, truncated: 25 ms gives 159.75, so 159; from 100
  // ms on it holds at 255.
  struct Case {
    int since_hit;
    int channel;
  } cases[] = {{0, 128}, {25, 159}, {50, 191}, {75, 223}, {99, 253}, {100, 255}, {5000, 255}};
  for (const Case& c : cases) {
    time_now = START + c.since_hit;
    DrawLanes();
    const auto faces = CallsOf("gfx/monster0.png");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].state.r, c.channel) << c.since_hit << " ms after the hit";
    EXPECT_EQ(faces[0].state.g, c.channel) << c.since_hit << " ms after the hit";
    EXPECT_EQ(faces[0].state.b, c.channel) << c.since_hit << " ms after the hit";
  }
}

TEST_F(MonsterTest, HealthBarShrinksFromTheRightAndLeavesItsColourSet) {
  TMonster& monster = PutMonster(0);
  // Width is 4.5 pixels per health point, 55 giving 247.5, and the left edge stays at 31.
  struct Case {
    int health;
    float width;
  } cases[] = {{100, 450.0f}, {55, 247.5f}, {1, 4.5f}};
  for (const Case& c : cases) {
    monster.health = c.health;
    DrawLanes();
    const DrawCall& bar = backend->Calls().back();
    ASSERT_EQ(bar.kind, DrawCall::RECT);
    EXPECT_EQ(bar.width, c.width) << "at health " << c.health;
    EXPECT_EQ(bar.height, 20.0f);
    EXPECT_EQ(bar.x, 31.0f);
    EXPECT_EQ(bar.y, 16.0f) << "240 above the centre";
    EXPECT_EQ((std::array<int, 3>{bar.state.r, bar.state.g, bar.state.b}), (std::array<int, 3>{0, 255, 0}));
  }
  EXPECT_EQ(CurrentDrawState().r, 0) << "the bar's green stays the drawing colour";
}

TEST_F(MonsterTest, ShadowFollowsSwayAndBobInTheMultiplyPass) {
  TMonster& monster = PutMonster(4);
  time_now = START + 500;
  Lane(4).Update();
  DrawLanes();
  const auto shadows = CallsOf("gfx/shadow.png");
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0].x, monster.x);
  // The shadow sits 224 pixels below the monster's current position, so it moves with the sway and
  // bob.
  EXPECT_EQ(shadows[0].y, monster.y + 224.0f);
  EXPECT_EQ(shadows[0].state.blend, BLEND_MULTIPLY);
}

}  // namespace
