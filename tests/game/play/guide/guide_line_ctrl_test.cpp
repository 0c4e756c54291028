#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/guide/guide_line_ctrl.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

constexpr float kTolerance = 1e-3f;
// A ceiling the guide rays stop on.
constexpr float kCeilingY = 6.0f;

// The tutorial area as the level scene builds it, with the shooter at (0, -7), walls 5 units
// either side and targetP's points given in the world.
class GuideLineCtrlTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    origin = engine::GameObject::Create("origin")->transform();
    origin->SetPosition({0.0f, -7.0f, 0.0f});
    target = engine::GameObject::Create("target")->transform();
    hand = engine::GameObject::Create("hand")->transform();
    marker = engine::GameObject::Create("cursor")->AddComponent<engine::SpriteRenderer>();
    marker->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    area = engine::GameObject::Create("guide area");
    area->SetActive(false);
    line = engine::GameObject::Create("guide line", area->transform())->AddComponent<engine::LineRenderer>();
    hint = engine::GameObject::Create("hint", area->transform())->AddComponent<engine::TextMesh>();
    guide = area->AddComponent<GuideLineCtrl>();
    guide->originP = origin;
    guide->targetP = target;
    guide->guideHand = hand;
    guide->guideLine = line;
    guide->cursor = marker;
    guide->hintTex = hint;
  }

  static void Box(engine::Vector2 centre, engine::Vector2 size) {
    engine::GameObject* box = engine::GameObject::Create("box");
    box->transform()->SetPosition({centre.x, centre.y, 0.0f});
    box->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  }
  static void Walls() {
    Box({-5.5f, 0.0f}, {1.0f, 100.0f});
    Box({5.5f, 0.0f}, {1.0f, 100.0f});
  }

  void Show(int levelIndex) {
    _ApplicationModel::SetLevelID(levelIndex);
    area->SetActive(true);
  }

  static engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

  // The end of a ray from `from` through `through` that stops on the walls or the ceiling.
  static void ExpectRayEnd(engine::Vector2 from, engine::Vector2 through, engine::Vector2 end) {
    const engine::Vector2 toThrough = through - from;
    const engine::Vector2 toEnd = end - from;
    EXPECT_NEAR((toThrough.x * toEnd.y - toThrough.y * toEnd.x) / toThrough.magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(toEnd.magnitude(), toThrough.magnitude());
    EXPECT_TRUE(std::fabs(std::fabs(end.x) - 5.0f) < kTolerance || std::fabs(end.y - kCeilingY) < kTolerance)
        << end.x << ", " << end.y;
  }

  engine::Transform* origin = nullptr;
  engine::Transform* target = nullptr;
  engine::Transform* hand = nullptr;
  engine::SpriteRenderer* marker = nullptr;
  engine::GameObject* area = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::TextMesh* hint = nullptr;
  GuideLineCtrl* guide = nullptr;
};

// The hand sweeps between the two ends at 5 units a second, turning back at each, and the
// line runs from the shooter through the hand to the first collider.
TEST_F(GuideLineCtrlTest, LevelOneSweepsBetweenItsBoundsWithAStraightLine) {
  Walls();
  Box({0.0f, kCeilingY + 0.5f}, {9.0f, 1.0f});
  // The sweep 2 units above the shooter.
  engine::Transform* space = engine::GameObject::Create("level 1 space")->transform();
  space->SetPosition({0.0f, 6.52f, 0.0f});
  guide->level1Space = space;
  Show(0);
  EXPECT_EQ(guide->guideLevel(), 1);
  EXPECT_EQ(hint->text(), "Drag to aim, release to\nshoot!");
  EXPECT_EQ(line->startColor(), _BubbleConstants::HintYellow);
  EXPECT_EQ(line->endColor(), _BubbleConstants::HintYellow);

  const float halfPeriod = (GuideLineCtrl::kLevel1To.x - GuideLineCtrl::kLevel1From.x) / GuideLineCtrl::kLevel1Speed;
  EXPECT_EQ(target->localPosition(), GuideLineCtrl::kLevel1From);
  float low = 1e9f;
  float high = -1e9f;
  std::vector<double> turns;  // times the sweep changed direction
  float previous = target->localPosition().x;
  float direction = 0.0f;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < 4.0 * halfPeriod + 0.2) {
    RunFrames(1);
    const engine::Vector3 t = target->localPosition();
    low = std::min(low, t.x);
    high = std::max(high, t.x);
    ASSERT_NEAR(t.y, GuideLineCtrl::kLevel1From.y, kTolerance);
    const float step = t.x - previous;
    if (std::fabs(step) > 1e-5f) {
      const float now = step > 0.0f ? 1.0f : -1.0f;
      if (direction != 0.0f && now != direction) turns.push_back(engine::Time::time() - start);
      direction = now;
    }
    previous = t.x;

    // Drawn from the shooter straight through the hand to a wall or the ceiling.
    ASSERT_EQ(line->positionCount(), 2u);
    const engine::Vector3 o = line->GetPosition(0);
    EXPECT_NEAR(o.x, 0.0f, kTolerance);
    EXPECT_NEAR(o.y, -7.0f, kTolerance);
    ExpectRayEnd(Flat(o), Flat(target->position()), Flat(line->GetPosition(1)));
    EXPECT_NEAR(hand->position().x, target->position().x, kTolerance);
    EXPECT_NEAR(hand->position().y, -5.0f, kTolerance);
  }
  // Never past either end; the far end is eased into, the way back leaves the start fast, so
  // a frame lands within one step of it.
  EXPECT_GE(low, GuideLineCtrl::kLevel1From.x - kTolerance);
  EXPECT_LE(high, GuideLineCtrl::kLevel1To.x + kTolerance);
  EXPECT_NEAR(high, GuideLineCtrl::kLevel1To.x, 0.01f);
  EXPECT_NEAR(low, GuideLineCtrl::kLevel1From.x, 0.15f);
  ASSERT_GE(turns.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(turns[i], (i + 1) * halfPeriod, 0.05) << "turn " << i;
}

TEST_F(GuideLineCtrlTest, ARayThatHitsNothingEndsAtTheTarget) {
  Show(0);
  RunFrames(3);
  ASSERT_EQ(line->positionCount(), 2u);
  EXPECT_NEAR(line->GetPosition(1).x, target->position().x, kTolerance);
  EXPECT_NEAR(line->GetPosition(1).y, target->position().y, kTolerance);
}

struct WallCase {
  engine::Vector2 o;
  engine::Vector2 t;
  float wallX;
  engine::Vector2 expected;
};

class WallPointTest : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallPointTest, MeetsTheWallOnTheTargetsSide) {
  const WallCase& c = GetParam();
  const engine::Vector2 w = GuideLineCtrl::WallPoint(c.o, c.t, c.wallX);
  EXPECT_NEAR(w.x, c.expected.x, kTolerance);
  EXPECT_NEAR(w.y, c.expected.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallPointTest,
                         ::testing::Values(
                             // Left of the shooter: 5 to the left, 5/8 of the way up.
                             WallCase{{0.0f, -8.0f}, {-2.0f, -3.0f}, 5.0f, {-5.0f, -4.875f}},
                             WallCase{{0.0f, -8.0f}, {2.0f, -3.0f}, 5.0f, {5.0f, -4.875f}},
                             // Straight above: the left wall, half way up.
                             WallCase{{0.0f, -8.0f}, {0.0f, 2.0f}, 5.0f, {-5.0f, -3.0f}},
                             // Off the centre line the distances to the wall shrink.
                             WallCase{{1.0f, 0.0f}, {3.0f, 6.0f}, 5.0f, {6.0f, 5.0f}},
                             // Walls further out.
                             WallCase{{0.0f, 0.0f}, {-2.8f, 8.0f}, 5.4f, {-5.4f, 5.4f}}));

// The line bounces at the wall point and runs on through the target to the ceiling; the
// marker pulses where the target rests on arrival, then the motion starts over.
TEST_F(GuideLineCtrlTest, LevelTwoBouncesOffTheWallAndPulsesTheMarker) {
  Walls();
  Box({0.0f, kCeilingY + 0.5f}, {9.0f, 1.0f});
  // The points as world positions a few units above the shooter.
  engine::Transform* space = engine::GameObject::Create("level 2 space")->transform();
  space->SetPosition({0.0f, 27.0f, 0.0f});
  guide->level2Space = space;
  Show(1);
  EXPECT_EQ(guide->guideLevel(), 2);
  EXPECT_EQ(target->parent(), space);
  EXPECT_EQ(hint->text(), "Bonce off walls to drop\nbubbles!");
  EXPECT_EQ(line->startColor(), _BubbleConstants::HintRed);

  bool pulsed = false;
  float brightest = 0.0f;
  const double start = engine::Time::time();
  while (engine::Time::time() - start < 2.35) {
    RunFrames(1);
    ASSERT_EQ(line->positionCount(), 3u);
    const engine::Vector2 o = Flat(line->GetPosition(0));
    const engine::Vector2 t = Flat(target->position());
    const engine::Vector2 w = GuideLineCtrl::WallPoint(o, t, 5.0f);
    EXPECT_NEAR(o.y, -7.0f, kTolerance);
    EXPECT_NEAR(line->GetPosition(1).x, -5.0f, kTolerance);
    EXPECT_NEAR(line->GetPosition(1).y, w.y, kTolerance);
    // The wall the bounce starts on does not stop it.
    ExpectRayEnd(w, t, Flat(line->GetPosition(2)));
    EXPECT_NEAR(hand->position().x, w.x * 0.5f, kTolerance);
    EXPECT_NEAR(hand->position().y, (o.y + w.y) * 0.5f, kTolerance);
    const double now = engine::Time::time() - start;
    if (now < 1.05) {
      EXPECT_EQ(marker->color().a, 0.0f) << now;
    }
    if (marker->color().a > 0.0f) {
      pulsed = true;
      EXPECT_NEAR(marker->transform()->position().x, space->position().x + GuideLineCtrl::kLevel2Aim.x, kTolerance);
      EXPECT_NEAR(marker->transform()->position().y, space->position().y + GuideLineCtrl::kLevel2Aim.y, kTolerance);
    }
    brightest = std::max(brightest, marker->color().a);
  }
  EXPECT_TRUE(pulsed);
  EXPECT_NEAR(brightest, 1.0f, 0.05f);
  EXPECT_NEAR(marker->color().a, 0.0f, 0.05f);
  // 0.1 + 1 + 1.2 + 1: back at rest, and the next loop waits its 0.1 s there.
  RunSeconds(1.0);
  EXPECT_NEAR(target->localPosition().x, GuideLineCtrl::kLevel2Rest.x, 0.02f);
  EXPECT_NEAR(target->localPosition().y, GuideLineCtrl::kLevel2Rest.y, 0.02f);
  RunSeconds(1.2);
  EXPECT_NEAR(target->localPosition().x, GuideLineCtrl::kLevel2Aim.x, 0.02f);
}

TEST_F(GuideLineCtrlTest, OtherLevelsDrawNothingAndAnimateNothing) {
  for (const int levelIndex : {2, 7}) {
    SCOPED_TRACE(levelIndex);
    Show(levelIndex);
    RunFrames(30);
    EXPECT_EQ(guide->guideLevel(), levelIndex + 1);
    EXPECT_EQ(line->positionCount(), 0u);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(hint->text(), "");
    area->SetActive(false);
  }
}

// Hidden mid-motion (the level 2 one while its marker pulses), no tween of the guide runs on,
// the marker stays hidden and the target stays where it stopped; shown again it starts over.
TEST_F(GuideLineCtrlTest, DisableLeavesNoTweenRunning) {
  for (const auto& [levelIndex, shownFor] : {std::pair{0, 0.7}, std::pair{1, 1.4}}) {
    SCOPED_TRACE(levelIndex);
    Show(levelIndex);
    RunSeconds(shownFor);
    ASSERT_GT(engine::TweenManager::ActiveCount(), 0u);
    if (levelIndex == 1) {
      ASSERT_GT(marker->color().a, 0.0f);
    }
    area->SetActive(false);
    EXPECT_FALSE(guide->currSequence().IsActive());
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(marker->color().a, 0.0f);
    const engine::Vector3 stopped = target->localPosition();
    RunSeconds(1.0);
    EXPECT_EQ(target->localPosition(), stopped);
    EXPECT_EQ(marker->color().a, 0.0f);

    Show(levelIndex);
    EXPECT_TRUE(guide->currSequence().IsActive());
    area->SetActive(false);
  }
}

} // namespace
} // namespace Test_Version::testing
