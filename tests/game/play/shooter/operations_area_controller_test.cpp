/*
 * Exercises the shooter's waiting bubbles, from the ring queue that holds them and the arc they
 * travel to filling, shooting, swapping and clean-up. InitShooter fills up to two bubbles,
 * GetShootBubble takes the front one and spends a step, and FillWaittingBubbles moves the other up
 * and adds a new one. Shots and fills lock swapping until the refill has settled, so the tests let
 * time pass between these calls. Steps, swap count and board colours live in the static
 * _ApplicationModel, which the tests set before they rely on it.
 */
#include "game/play/shooter/operations_area_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/util/log.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/shooter/shooter_play.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version::testing {
namespace {

using Queue = _OperationsAreaController::CircularQueue<int>;

// A queue built with 3 takes three items. On a full or empty ring the plain calls throw, while the
// Try forms return false.
TEST(ShooterQueueTest, RingWrapsAndKeepsOneSlotFree) {
  Queue queue(3);
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_THROW(queue.DeQueue(), std::invalid_argument);
  int out = 7;
  EXPECT_FALSE(queue.TryDeQueue(out));
  // A failed TryDeQueue still writes to its argument: the 7 is replaced by 0, so callers must
  // check the result and not the value.
  EXPECT_EQ(out, 0);

  // Turn the ring past its end a few times: order and count survive the wrap.
  for (int round = 0; round < 5; ++round) {
    // Values differ between rounds, for example 1, 2, 3 and then 11, 12, 13, so an item left over
    // from an earlier turn of the ring would be noticed.
    queue.EnQueue(round * 10 + 1);
    queue.EnQueue(round * 10 + 2);
    queue.EnQueue(round * 10 + 3);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_THROW(queue.EnQueue(99), std::invalid_argument);
    EXPECT_FALSE(queue.TryEnQueue(99));
    EXPECT_EQ(queue.DeQueue(), round * 10 + 1);
    // Item counts from the current head, not from a fixed slot: after one DeQueue, index 0 is the
    // second value put in.
    EXPECT_EQ(queue.Item(0), round * 10 + 2);
    EXPECT_EQ(queue.Item(1), round * 10 + 3);
    EXPECT_EQ(queue.DeQueue(), round * 10 + 2);
    EXPECT_EQ(queue.DeQueue(), round * 10 + 3);
    EXPECT_TRUE(queue.IsEmpty());
  }
}

TEST(ShooterQueueTest, TryEnQueueRefusesADuplicateTryInsertDoesNot) {
  Queue queue(6);
  EXPECT_TRUE(queue.TryEnQueue(4));
  // The queue has room for six, so this refusal is due to the duplicate and not to lack of space.
  EXPECT_FALSE(queue.TryEnQueue(4));
  EXPECT_TRUE(queue.TryInsert(4));  // a new front, before the head at slot 0
  // TryInsert puts its value before the head, so 4, then 4, then 5 reads back as 5, 4, 4.
  EXPECT_TRUE(queue.TryInsert(5));
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue.Item(0), 5);
  EXPECT_EQ(queue.Item(1), 4);
  EXPECT_EQ(queue.Item(2), 4);
  queue.Clear();
  EXPECT_TRUE(queue.IsEmpty());
  // Reading an index of an empty queue gives the default value, here 0, and does not throw.
  EXPECT_EQ(queue.Item(0), 0);
}

// from and to are indices into the slots array of the test below; points is the expected path
// size, start and end included.
struct ArcCase {
  const char* name;
  int from;
  int to;
  std::size_t points;
};

// The front slot is at the top of the unit circle and the next slot 240 degrees further round
// counter-clockwise. Front to next is therefore 24 steps and 25 points, and the way back covers
// the other 120 degrees with 12 steps and 13 points. A bubble already in place gets a single
// point.
TEST(ShooterPathTest, ArcsRunCounterClockwiseInTenDegreeSteps) {
  const std::vector<ArcCase> cases = {
      {"current to next", 0, 1, 25},
      {"next to current", 1, 0, 13},
      {"already there", 1, 1, 1},
  };
  const engine::Vector3 slots[] = {_OperationsAreaController::getSettablePosition(360.0f),
                                   _OperationsAreaController::getSettablePosition(240.0f)};
  EXPECT_NEAR(slots[0].x, 0.0f, 1e-5f);
  EXPECT_NEAR(slots[0].y, 1.0f, 1e-5f);
  EXPECT_NEAR(slots[1].x, 0.8660254f, 1e-5f);
  EXPECT_NEAR(slots[1].y, -0.5f, 1e-5f);
  for (const ArcCase& c : cases) {
    const engine::Vector3 from = slots[c.from];
    const engine::Vector3 to = slots[c.to];
    const auto path = _OperationsAreaController::getLocalPath({from.x, from.y}, {to.x, to.y});
    ASSERT_EQ(path.size(), c.points) << c.name;
    // Compared exactly, because the path must finish on the target itself and not on a rounded
    // neighbour of it.
    EXPECT_EQ(path.back().x, to.x) << c.name;
    EXPECT_EQ(path.back().y, to.y) << c.name;
    // Written as k + 1 < size, so a one-point path skips the loop. The last point is covered by
    // the exact comparison above.
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
      EXPECT_NEAR(std::hypot(path[k].x, path[k].y), 1.0f, 1e-5f) << c.name;
      // Each point lies 10 degrees further round, counter-clockwise, than the one before.
      const float cross = path[k].x * path[k + 1].y - path[k].y * path[k + 1].x;
      // For unit vectors the cross product is the sine of the angle between them, positive when
      // turning counter-clockwise. The step onto the final point is left out, since that point is
      // bound to the target and not to a 10 degree step.
      if (k + 2 < path.size()) {
        EXPECT_NEAR(cross, std::sin(10.0f * 3.14159265f / 180.0f), 1e-4f) << c.name;
      }
    }
  }
}

// Gives the shooter a play whose end the test can raise by hand. The event is returned by
// reference, so the shooter subscribes to the same object that the test raises.
class FakeShooterPlay final : public ShooterPlay {
 public:
  engine::Event<>& onGameEnd() override { return gameEnd; }
  engine::Event<> gameEnd;
};

class ShooterTest : public ColorSceneTest {
 protected:
  void SetUp() override {
    ColorSceneTest::SetUp();
    shooter = _OperationsAreaController::Place(nullptr);
    // Connected before the first frame runs, so the shooter has its play from the start.
    shooter->SetPlay(&fake);
    // The swap count is static and would carry over from an earlier test.
    _ApplicationModel::SetSwapCnt(0);
    RunFrames(1);
  }

  // The model's step count and the argument are set to the same number, since shots are taken from
  // the model and the shooter keeps a copy of it.
  void Init(int steps, int mask, const std::vector<int>& guides = {}) {
    _ApplicationModel::SetSurplusStep(steps);
    shooter->InitShooter(steps, mask, guides);
  }
  // Long enough for every move, scale and the swap unlock.
  void Settle() { RunSeconds(0.25); }

  // Index 0 is the bubble to be shot next and 1 the one waiting beside it. ColorAt dereferences
  // the result, so its index must be below Count().
  _BubbleBaseController* At(int i) const { return shooter->waittingBubbleQueue()->Item(i).Get(); }
  int Count() const { return shooter->waittingBubbleQueue()->Count(); }
  BubbleColor ColorAt(int i) const { return At(i)->BubbleColor(); }

  static void ExpectAt(const _BubbleBaseController* bubble, engine::Vector3 slot, float scale, const char* what) {
    const engine::Vector3 at = bubble->transform()->localPosition();
    EXPECT_NEAR(at.x, slot.x, 1e-5f) << what;
    EXPECT_NEAR(at.y, slot.y, 1e-5f) << what;
    EXPECT_NEAR(bubble->transform()->localScale().x, scale, 1e-5f) << what;
  }
  // Index 0 maps to the top of the circle; any other index maps to the side slot at 240 degrees.
  static engine::Vector3 Slot(int i) { return _OperationsAreaController::getSettablePosition(i == 0 ? 360.0f : 240.0f); }

  // A shot and the turn end's refill.
  void ShootAndRefill() {
    ASSERT_NE(shooter->GetShootBubble(), nullptr);
    shooter->FillWaittingBubbles(fake.calculateEdgeColor(), nullptr);
    Settle();
  }

  FakeShooterPlay fake;
  _OperationsAreaController* shooter = nullptr;
};

// With an orthographic size of 9.6 the view's bottom lies at -9.6, so the centre belongs at 4.35 -
// 9.6 = -5.25. A second shooter is placed because the fixture's own was there before the camera.
TEST_F(ShooterTest, PlacesItsCentreAboveTheBottomOfTheView) {
  engine::GameObject::Create("camera")->AddComponent<engine::Camera>()->SetOrthographicSize(9.6f);
  auto* other = _OperationsAreaController::Place(nullptr);
  RunFrames(1);
  EXPECT_NEAR(other->transform()->position().y, 4.35f - 9.6f, 1e-5f);
}

struct ColorCase {
  const char* name;
  std::vector<int> guides;
  int mask;                             // the colour choice handed to the fills
  std::vector<BubbleColor> board;       // colours left on the board
  BubbleColor front, next;              // the first two bubbles
  std::vector<BubbleColor> afterShots;  // the new bubble of each later refill
};

// Each new bubble uses up one guide number, then the mask decides, and with a mask of 0 the
// colours on the board do. In the first case 3, 5 and 2 give Blue, Purple and Yellow, after which
// mask 8 gives Green. An invalid guide is used up as well: 9 falls back to Green and the 1 after
// it still gives Red.
TEST_F(ShooterTest, NewBubblesTakeGuideColorsFirstThenTheLevelsColors) {
  using C = BubbleColor;
  const std::vector<ColorCase> cases = {
      {"guides then mask", {3, 5, 2}, 8, {C::Red}, C::Blue, C::Purple, {C::Yellow, C::Green, C::Green}},
      {"no guides", {}, 8, {C::Red}, C::Green, C::Green, {C::Green}},
      {"no choice: colours on the board", {}, 0, {C::Red}, C::Red, C::Red, {C::Red}},
      {"no choice, empty board", {}, 0, {}, C::Null, C::Null, {C::Null}},
      {"a guide out of range falls back", {9, 1}, 8, {C::Red}, C::Green, C::Red, {C::Green}},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Capture log;
    engine::Log::SetStderrEnabled(false);
    _ApplicationModel::ClearColorBuffer();
    for (BubbleColor color : c.board) _ApplicationModel::CacheColor(color, 3);
    Init(10, c.mask, c.guides);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(ColorAt(0), c.front);
    EXPECT_EQ(ColorAt(1), c.next);
    Settle();
    for (BubbleColor expected : c.afterShots) {
      ASSERT_NE(shooter->GetShootBubble(), nullptr);
      shooter->FillWaittingBubbles(c.mask, nullptr);
      Settle();
      // The remaining bubble has moved to index 0, so the newly made one is at index 1.
      EXPECT_EQ(ColorAt(1), expected);
    }
    // Empties the queue so that the next case fills from nothing.
    shooter->clearShooterCache();
  }
  engine::Log::SetStderrEnabled(true);
}

TEST_F(ShooterTest, AGuideColorOutsideOneToFiveIsReportedOnce) {
  engine::Log::Capture log;
  engine::Log::SetStderrEnabled(false);
  Init(10, 8, {0});
  EXPECT_EQ(ColorAt(0), BubbleColor::Green);
  // Two bubbles were filled but the list held one bad number, so one error is expected.
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "guideSteps"), 1);
  engine::Log::SetStderrEnabled(true);
}

// Waiting bubbles keep their colour while three or more colours remain. With two, a colour that
// has left the board is replaced by one from the mask passed to the refill, here Red. The queue is
// already full, so the call recolours without adding.
TEST_F(ShooterTest, AWaitingBubbleIsRecoloredOnlyWhenTwoColorsOrFewerAreLeft) {
  // The waiting bubbles are green; green then leaves the board.
  struct Case {
    const char* name;
    std::vector<BubbleColor> board;
    BubbleColor expected;
  };
  const std::vector<Case> cases = {
      {"two left", {BubbleColor::Red, BubbleColor::Blue}, BubbleColor::Red},
      {"three left", {BubbleColor::Red, BubbleColor::Blue, BubbleColor::Yellow}, BubbleColor::Green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _ApplicationModel::ClearColorBuffer();
    Init(10, static_cast<int>(BubbleColor::Green));
    Settle();
    _ApplicationModel::ClearColorBuffer();
    for (BubbleColor color : c.board) _ApplicationModel::CacheColor(color, 2);
    shooter->FillWaittingBubbles(static_cast<int>(BubbleColor::Red), nullptr);
    EXPECT_EQ(ColorAt(0), c.expected);
    EXPECT_EQ(ColorAt(1), c.expected);
    shooter->clearShooterCache();
  }
}

// No refill happens here, so the queue runs dry. The steps go 3, 2, 1, and the third call returns
// null and leaves them at 1.
TEST_F(ShooterTest, EachShotSpendsOneStepAndAnEmptyShooterSpendsNone) {
  Init(3, 8);
  Settle();
  _BubbleBaseController* front = At(0);
  _BubbleBaseController* next = At(1);
  EXPECT_EQ(shooter->GetShootBubble(), front);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 2);
  EXPECT_EQ(shooter->surplusStep(), 2) << "the copy follows the model's change event";
  EXPECT_EQ(shooter->standbyBubble(), next);
  EXPECT_EQ(shooter->GetShootBubble(), next);
  EXPECT_EQ(shooter->GetShootBubble(), nullptr);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 1);
  EXPECT_EQ(shooter->standbyBubble(), nullptr);
}

TEST_F(ShooterTest, AfterAShotTheNextBubbleMovesUpAndANewOneGrowsBesideIt) {
  Init(5, 8);
  Settle();
  ExpectAt(At(0), Slot(0), 1.0f, "front after the first fill");
  ExpectAt(At(1), Slot(1), 0.85f, "next after the first fill");
  _BubbleBaseController* next = At(1);

  shooter->GetShootBubble();
  RunFrames(3);
  ASSERT_EQ(Count(), 1);
  ExpectAt(next, Slot(1), 0.85f, "the rest stays until the refill");

  shooter->FillWaittingBubbles(0, nullptr);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(At(0), next);
  // The new bubble is queued at once, but its scale grows from 0 to 0.85 over the following
  // frames.
  EXPECT_NEAR(At(1)->transform()->localScale().x, 0.0f, 1e-6f) << "a new bubble starts from nothing";
  RunFrames(2);
  const engine::Vector3 midway = next->transform()->localPosition();
  EXPECT_GT(midway.x, 0.0f) << "it goes round the right-hand side, counter-clockwise";
  Settle();
  ExpectAt(At(0), Slot(0), 1.0f, "former next in front");
  ExpectAt(At(1), Slot(1), 0.85f, "new next");
  EXPECT_EQ(At(0)->SelfSortingGroup()->sortingOrder(), 51);
  EXPECT_FALSE(At(0)->SelfCollider()->enabled());
}

// Zero steps give no bubbles, while a single step still gives two. The second fill follows
// directly on InitShooter and must not add to a full queue.
TEST_F(ShooterTest, FillsFollowTheStepsLeft) {
  struct Case {
    int steps;
    int bubbles;
  };
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{4, 2}}) {
    SCOPED_TRACE(c.steps);
    int completed = 0;
    _ApplicationModel::SetSurplusStep(c.steps);
    shooter->InitShooter(c.steps, 8, {});
    shooter->FillWaittingBubbles(8, [&completed] { ++completed; });
    EXPECT_EQ(Count(), c.bubbles);
    EXPECT_FALSE(shooter->canSwapBubbles());
    // At 0.1 s the fill is still running. Settle brings the total to 0.35 s, by when it has
    // completed and swapping is unlocked.
    RunSeconds(0.1);
    EXPECT_EQ(completed, 0);
    Settle();
    EXPECT_EQ(completed, 1) << "the completion runs even when nothing was added";
    EXPECT_TRUE(shooter->canSwapBubbles());
    shooter->clearShooterCache();
  }
}

TEST_F(ShooterTest, SwapTurnsTheRingAndCountsOnce) {
  Init(5, 8);
  _BubbleBaseController* front = At(0);
  _BubbleBaseController* next = At(1);
  // Taken as a base line, so sounds already played by the fill do not count towards the swap.
  const int soundsAfterFill = Played("GamePlaySwich");

  shooter->OnSwapBtnClicked();
  EXPECT_EQ(At(0), front) << "refused until the fill has settled";
  Settle();
  shooter->OnSwapBtnClicked();
  EXPECT_EQ(At(0), next);
  EXPECT_EQ(At(1), front);
  EXPECT_EQ(_ApplicationModel::SwapCnt(), 1);
  EXPECT_EQ(Played("GamePlaySwich"), soundsAfterFill + 1);

  RunSeconds(0.1);
  shooter->OnSwapBtnClicked();
  EXPECT_EQ(At(0), next) << "a second request within the move is ignored";
  EXPECT_EQ(_ApplicationModel::SwapCnt(), 1);
  Settle();
  ExpectAt(next, Slot(0), 1.0f, "swapped to the front");
  ExpectAt(front, Slot(1), 0.85f, "swapped to the side");

  // Swapping two bubbles twice restores their order, while the count goes on to 2.
  shooter->OnSwapBtnClicked();
  EXPECT_EQ(At(0), front);
  EXPECT_EQ(_ApplicationModel::SwapCnt(), 2);
}

// Covers two separate conditions: the lock that a shot sets until the refill has settled, and the
// need for two bubbles. With one step, the shot leaves one bubble and no steps to refill from.
TEST_F(ShooterTest, SwapIsRefusedAfterAShotAndWithOneBubble) {
  Init(1, 8);
  Settle();
  shooter->GetShootBubble();
  shooter->OnSwapBtnClicked();
  EXPECT_EQ(_ApplicationModel::SwapCnt(), 0) << "the shot locks swapping";

  // No steps left: the refill adds nothing but unlocks; one bubble cannot swap.
  shooter->FillWaittingBubbles(8, nullptr);
  Settle();
  ASSERT_TRUE(shooter->canSwapBubbles());
  ASSERT_EQ(Count(), 1);
  const int sounds = Played("GamePlaySwich");
  shooter->OnSwapBtnClicked();
  EXPECT_EQ(_ApplicationModel::SwapCnt(), 0);
  EXPECT_EQ(Played("GamePlaySwich"), sounds);
}

TEST_F(ShooterTest, LevelEndGivesEveryWaitingBubbleBackToTheFactory) {
  Init(5, 8);
  RunFrames(3);  // moves still under way
  _BubbleBaseController* front = At(0);
  _BubbleBaseController* next = At(1);
  // Raised while the bubbles are still moving, so the shooter has to stop their moves as well as
  // return them.
  fake.gameEnd.Raise();
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(shooter->canSwapBubbles());
  EXPECT_TRUE(Parked(front, "color"));
  EXPECT_TRUE(Parked(next, "color"));
  const engine::Vector3 parkedAt = next->transform()->localPosition();
  Settle();
  const engine::Vector3 later = next->transform()->localPosition();
  EXPECT_EQ(later.x, parkedAt.x) << "a parked copy is not carried on by its old move";
  EXPECT_EQ(later.y, parkedAt.y);

  // The next level reuses the parked copies.
  Init(5, 8);
  // The pool's list still has two entries, so the new level reused the parked copies instead of
  // making more.
  EXPECT_EQ(factory->bubblePool().at("color").size(), 2u);
}

// Starts a second level without an end event in between. InitShooter itself has to return the old
// bubbles first, or the queue and the pool would grow past two.
TEST_F(ShooterTest, ANewLevelReturnsBubblesAPreviousOneLeftBehind) {
  Init(5, 8);
  Settle();
  _BubbleBaseController* left = At(0);
  Init(5, 8);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(factory->bubblePool().at("color").size(), 2u) << "the left-overs were parked and handed out again";
  EXPECT_TRUE(left->gameObject()->activeSelf());
}

} // namespace
} // namespace Test_Version::testing
