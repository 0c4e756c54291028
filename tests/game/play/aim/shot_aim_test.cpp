/*
 * Drives a ShotAim with touch begin, stay and end calls and checks which board cell it picks,
 * which points it traces, what the line and cursor show, and what a release starts. The scene
 * supplies real colliders for the rays, while the fake level play feeds in the prop, the front
 * colour and the turn lock and records shots and boosters. Two tests call the tracer directly; the
 * others go through the touch handlers. The fixture builds from the board up to the aim and
 * releases in the opposite order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/aim/shot_aim.hpp"
#include "tests/game/play/aim/aim_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

// Level play as the aim sees it: records what a release starts.
class FakePlay final : public AimPlay {
 public:
  bool waitShoot() const override { return wait; }
  void SetWaitShoot(bool value) override { wait = value; }
  PropType currPropType() const override { return prop; }
  BubbleColor StandbyColor() const override { return standby; }
  // Writes the cell on either outcome, so a failed search hands back (-1, -1) unless a test
  // changed boosterCell. The list of points stays as it was passed in.
  bool TryFindBoosterRange(PropType type, engine::Vector2, engine::Vector2, std::vector<engine::Vector2>&,
                           HexagonPoint& cell) override {
    boosterAims.push_back(type);
    cell = boosterCell;
    return boosterFinds;
  }
  void ClearBoosterPreview() override { ++previewClears; }
  void UseBooster(PropType type) override { boostersUsed.push_back(type); }
  // Records the cell and leaves the lock alone, so a test that finds wait true afterwards knows
  // the aim itself set it.
  void shootBubble(int row, int col) override { shots.emplace_back(row, col); }

  // The turn lock: while it is true, a drag and release shoot nothing. The fake never clears it by
  // itself, so a test that plays a second turn has to.
  bool wait = false;
  PropType prop = PropType::Null;
  BubbleColor standby = BubbleColor::Red;
  bool boosterFinds = false;
  HexagonPoint boosterCell{-1, -1, 0, EraseType::Null};
  std::vector<PropType> boosterAims;
  std::vector<PropType> boostersUsed;
  int previewClears = 0;
  std::vector<std::pair<int, int>> shots;
};

class ShotAimTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = std::make_unique<AimScene>();
    aimBoard = std::make_unique<GameBoardAim<StubBubble>>(scene->board);
    shootPoint = engine::GameObject::Create("shoot point")->transform();
    shootPoint->SetPosition({kShoot.x, kShoot.y, 0.0f});
    line = engine::GameObject::Create("hint line")->AddComponent<engine::LineRenderer>();
    // A child of the content, so its local position compares directly with the board's
    // getBubbleLocalPosition although the content hangs 4 units up.
    cursor = engine::GameObject::Create("preview cursor", scene->content)->transform();
    aim = std::make_unique<ShotAim>(play, *aimBoard, shootPoint, line, cursor);
    // The game state is set through a static call and not held by the fixture, so every test puts
    // it back to Playing before it aims.
    _ApplicationModel::SetCurrGameState(GameState::Playing);
  }
  // The aim was given the board adapter, and the adapter the scene's board, so each user goes
  // before what it uses, and all three go before the engine's own teardown.
  void TearDown() override {
    aim.reset();
    aimBoard.reset();
    scene.reset();
    EngineTest::TearDown();
  }

  // A touch point along the direction at this many degrees from straight up, to the right.
  static engine::Vector2 Towards(float degrees) {
    // The angle is measured from the vertical, hence sine for x and cosine for y: 0 degrees gives
    // (0.2, -3) and 90 degrees gives (3.2, -6).
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    return {kShoot.x + static_cast<float>(std::sin(radians)) * 3.0f,
            kShoot.y + static_cast<float>(std::cos(radians)) * 3.0f};
  }

  // Leaves the touch held down. The begin must come first, since a stay without one is ignored;
  // the test ends the touch with onInputEnded.
  void Drag(engine::Vector2 touch) {
    aim->onInputBegan();
    aim->onInputStay(touch);
  }

  // From here the right wall is 4.3 away, the left wall 4.7, and the strip 9.51 above.
  static constexpr engine::Vector2 kShoot{0.2f, -6.0f};

  // A plain member that SetUp does not rebuild, so its records and lock carry over when a test
  // calls SetUp again in a loop.
  FakePlay play;
  std::unique_ptr<AimScene> scene;
  std::unique_ptr<GameBoardAim<StubBubble>> aimBoard;
  engine::Transform* shootPoint = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::Transform* cursor = nullptr;
  std::unique_ptr<ShotAim> aim;
};

struct GeometryCase {
  std::string name;
  // Gives the direction only: a touch at y = 0 straight above the shoot point still traces on to
  // the strip at y = 3.51.
  engine::Vector2 touch;
  // Extra colliders for the case.
  std::function<void(AimScene&)> build;
  bool accepted;
  // Begins with the shoot point. It is empty when the direction itself is refused, but an aim
  // refused by what it hits keeps the points traced up to there.
  std::vector<engine::Vector2> track;
  // Both are -1 for a refused aim.
  int row;
  int col;
};

TEST_F(ShotAimTest, TracesTheChainOfRaysTheBoardAllows) {
  const engine::Vector2 s = kShoot;
  const float strip = AimScene::kStripY;
  const float wall = AimScene::kWallX;
  // The 0.1757 below comes from a bubble whose centre lies on the reflected ray, 0.6 * sqrt(2) =
  // 0.8485 from the wall point. Less the radius of 0.6 that leaves 0.2485 along the ray, or 0.1757
  // on each axis.
  const std::vector<GeometryCase> cases = {
      // Straight up the empty column: one segment to the strip, target row 0 under it.
      {"straight up", {s.x, 0.0f}, nullptr, true, {s, {s.x, strip}}, 0, 5},
      // 45 degrees: hits the right wall at y = -6 + 4.3, comes back to the strip at x = -0.71.
      {"bank off the right wall", {s.x + 1.0f, s.y + 1.0f}, nullptr, true,
       {s, {wall, -1.7f}, {wall - (strip + 1.7f), strip}}, 0, 4},
      // A bubble 0.25 past the wall point: its contact takes the wall point's place.
      {"contact near the wall point replaces it", {s.x + 1.0f, s.y + 1.0f},
       [](AimScene& sc) { sc.Circle("bubble", "Placeable", {3.9f, -1.1f}, 0.6f); }, true,
       {s, {4.5f - 0.1757f, -1.7f + 0.1757f}}, 6, 9},
      {"stops at an unplaceable collider", {s.x, 0.0f},
       [](AimScene& sc) { sc.Box("blocker", "Unplaceable", {0.0f, 0.5f}, {3.0f, 1.0f}); }, false, {s, {s.x, 0.0f}},
       -1, -1},
      // A bubble whose edge lies 0.4 above the shoot point: replacing the shoot point would
      // leave nothing for the flight to follow.
      {"contact nearer than R to the shoot point", {s.x, 0.0f},
       [](AimScene& sc) { sc.Circle("bubble", "Placeable", {0.2f, -5.0f}, 0.6f); }, false, {s}, -1, -1},
      {"touch on the shoot point", s, nullptr, false, {}, -1, -1},
      {"just past the locked angle", Towards(70.01f), nullptr, false, {}, -1, -1},
      {"horizontal", {s.x + 3.0f, s.y}, nullptr, false, {}, -1, -1},
      {"downwards", {s.x - 1.0f, s.y - 3.0f}, nullptr, false, {}, -1, -1},
      // Nothing placeable within reach: every bounce is kept.
      {"length used up between the walls", Towards(69.0f),
       [](AimScene& sc) { sc.content->SetLocalPosition({0.0f, 40.0f, 0.0f}); }, false, {}, -1, -1},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own scene, because its build step may add colliders or move the content,
    // and it has to do so before the trace.
    SetUp();
    if (c.build) c.build(*scene);
    // Start from a value no case expects, so a refusal must really write -1 and not just leave the
    // arguments untouched.
    int row = 7;
    int col = 7;
    const bool accepted = aim->tryFindSettablePosition(kShoot, c.touch, row, col);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
    if (c.name == "length used up between the walls") {
      // 40 units at 69 degrees cross the 9-unit gap between the walls four times.
      ASSERT_EQ(aim->trackPositions().size(), 5u);
      // The ray travels 40 * sin(69) = 37.3 sideways. It meets walls after 4.3, 13.3, 22.3 and
      // 31.3, and a fifth would need 40.3, so the shoot point is followed by four wall points on
      // alternating sides.
      for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(std::abs(aim->trackPositions()[i].x), wall, 1e-4f);
    } else {
      ASSERT_EQ(aim->trackPositions().size(), c.track.size());
      for (std::size_t i = 0; i < c.track.size(); ++i) {
        // The tolerance covers expected values written to four decimals.
        EXPECT_NEAR(aim->trackPositions()[i].x, c.track[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(aim->trackPositions()[i].y, c.track[i].y, 1e-3f) << "point " << i;
      }
    }
    TearDown();
  }
}

TEST_F(ShotAimTest, AnOccupiedContactCellRefusesTheAim) {
  // The held bubble has no collider, so the ray passes it and still ends on the strip; the refusal
  // comes from the board's cell (0, 5) being taken, not from a different contact.
  auto* bubble = engine::GameObject::Create("held")->AddComponent<StubBubble>();
  scene->board.setBubbleOnStage(0, 5, bubble);
  Drag({kShoot.x, 0.0f});
  // Refused, though free cells of the board touch the held one.
  EXPECT_FALSE(aim->canShoot());
  EXPECT_FLOAT_EQ(cursor->localPosition().y, ShotAim::kWaitPosition.y);
  EXPECT_EQ(line->positionCount(), 0u);
  aim->onInputEnded();
  EXPECT_TRUE(play.shots.empty());
}

TEST_F(ShotAimTest, TheLockedAngleItselfIsAllowed) {
  int row = -1;
  int col = -1;
  // Tested 0.01 degrees inside the limit, as the table tests 0.01 outside, so rounding in the
  // touch point cannot flip the result. So flat a ray climbs only about 1.6 before the right wall,
  // so at least one wall point lies between start and end.
  EXPECT_TRUE(aim->tryFindSettablePosition(kShoot, Towards(69.99f), row, col));
  EXPECT_GE(aim->trackPositions().size(), 3u);
}

TEST_F(ShotAimTest, AValidAimShowsTheLineAndCursorAndItsReleaseShootsOnce) {
  Drag({kShoot.x, 0.0f});
  ASSERT_TRUE(aim->canShoot());
  EXPECT_EQ(aim->loggedPoint(), HexagonPoint(0, 5, 0, EraseType::Null));
  ASSERT_EQ(line->positionCount(), 2u);
  EXPECT_NEAR(line->GetPosition(1).y, AimScene::kStripY, 1e-4f);
  // The cursor snaps to the centre of the cell, not to the contact on the strip where the line
  // ends.
  const engine::Vector2 centre = scene->board.getBubbleLocalPosition(0, 5);
  EXPECT_NEAR(cursor->localPosition().x, centre.x, 1e-5f);
  EXPECT_NEAR(cursor->localPosition().y, centre.y, 1e-5f);
  EXPECT_EQ(line->startColor(), _BubbleConstants::HintRed);

  aim->onInputEnded();
  EXPECT_THAT(play.shots, ::testing::ElementsAre(std::make_pair(0, 5)));
  EXPECT_TRUE(play.wait);
  EXPECT_FALSE(aim->canShoot());
  EXPECT_EQ(line->positionCount(), 0u);
  EXPECT_FLOAT_EQ(cursor->localPosition().y, ShotAim::kWaitPosition.y);

  // Locked until the turn ends: a new drag and release do nothing.
  Drag({kShoot.x, 0.0f});
  // The lock set by the first release is still on, so the shot count stays at one.
  aim->onInputEnded();
  EXPECT_EQ(play.shots.size(), 1u);
}

TEST_F(ShotAimTest, HandlersIgnoreTouchesTheyShouldNotFollow) {
  // A stay with no began before it.
  aim->onInputStay({kShoot.x, 0.0f});
  EXPECT_FALSE(aim->canShoot());
  EXPECT_EQ(line->positionCount(), 0u);

  // A release on a refused aim lets the player aim again.
  Drag({kShoot.x + 3.0f, kShoot.y});
  // The horizontal touch was refused, so this release must clear the touch without taking the
  // lock; otherwise the next drag could not shoot.
  aim->onInputEnded();
  EXPECT_TRUE(play.shots.empty());
  EXPECT_FALSE(play.wait);
  Drag({kShoot.x, 0.0f});
  aim->onInputEnded();
  EXPECT_EQ(play.shots.size(), 1u);
}

TEST_F(ShotAimTest, ANearContactAimHidesTheLineAndNeitherShootsNorSpendsAStep) {
  // Only the shoot point is left in the track here, and a single point must not reach the line.
  AimScene::Circle("bubble", "Placeable", {0.2f, -5.0f}, 0.6f);
  Drag({kShoot.x, 0.0f});
  EXPECT_FALSE(aim->canShoot());
  EXPECT_EQ(line->positionCount(), 0u);
  aim->onInputEnded();
  EXPECT_TRUE(play.shots.empty());
  EXPECT_FALSE(play.wait);
}

TEST_F(ShotAimTest, AReleaseAfterPlayStoppedDoesNotShoot) {
  Drag({kShoot.x, 0.0f});
  ASSERT_TRUE(aim->canShoot());
  // The aim was valid up to now, so the state has to be checked again at the release, which still
  // clears the aim and the line.
  _ApplicationModel::SetCurrGameState(GameState::Pause);
  aim->onInputEnded();
  EXPECT_TRUE(play.shots.empty());
  EXPECT_FALSE(play.wait);
  EXPECT_FALSE(aim->canShoot());
  EXPECT_EQ(line->positionCount(), 0u);
}

TEST_F(ShotAimTest, BoostersTakeOverTheAimAndTheRelease) {
  struct Case {
    PropType prop;
    bool cursorShown;
  };
  for (const Case& c : {Case{PropType::Rocket, false}, Case{PropType::Missile, false}, Case{PropType::Bang, true},
                        Case{PropType::Rainbow, false}}) {
    SCOPED_TRACE(static_cast<int>(c.prop));
    SetUp();
    play.prop = c.prop;
    play.boosterFinds = true;
    play.boosterCell = HexagonPoint(2, 3, 0, EraseType::Null);
    Drag({kShoot.x, 0.0f});
    // White although the front bubble is red, as a prop overrides the hint colour.
    EXPECT_EQ(line->startColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(aim->canShoot());
    // Compares two truths: the cursor is parked exactly when the case says it is not shown.
    EXPECT_EQ(cursor->localPosition().y == ShotAim::kWaitPosition.y, !c.cursorShown);
    aim->onInputEnded();
    EXPECT_THAT(play.boostersUsed, ::testing::ElementsAre(c.prop));
    EXPECT_TRUE(play.shots.empty());
    TearDown();
    // The fake outlives the scene, so a booster recorded here would break the next ElementsAre,
    // and a lock left on would block the next drag.
    play.boostersUsed.clear();
    play.wait = false;
  }
}

TEST_F(ShotAimTest, TheLineTakesTheHintColorOfTheFrontBubble) {
  const std::vector<std::pair<BubbleColor, engine::Color>> cases = {
      {BubbleColor::Red, _BubbleConstants::HintRed},       {BubbleColor::Yellow, _BubbleConstants::HintYellow},
      {BubbleColor::Blue, _BubbleConstants::HintBlue},     {BubbleColor::Green, _BubbleConstants::HintGreen},
      {BubbleColor::Purple, _BubbleConstants::HintPurple}, {BubbleColor::Null, engine::Color(1.0f, 1.0f, 1.0f, 1.0f)},
  };
  for (const auto& [color, expected] : cases) {
    play.standby = color;
    // The colour is taken when the touch begins, before any stay has traced a ray, and is read
    // afresh on each begin.
    aim->onInputBegan();
    EXPECT_EQ(line->startColor(), expected) << static_cast<int>(color);
    EXPECT_EQ(line->endColor(), expected) << static_cast<int>(color);
  }
}

} // namespace
} // namespace Test_Version::testing
