/*
 * Checks how the board places, erases and removes bubbles, finds free cells, picks the rows in
 * view and scrolls, using a stub in place of a real bubble. Bubbles go in through
 * setBubbleOnStage, and the outcome is read back from the bubble, bubbleMatrix, the captured log
 * or the classic target count. That count is static state outside the board, so the fixture resets
 * it before each test. It goes down in two ways: a removal lowers it at once, while an erase
 * empties the cell first and lowers it when the bubble reports that it has left the stage.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/util/event.hpp"
#include "engine/util/log.hpp"
#include "game/board/table/game_board.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;
using ::testing::ElementsAre;

// The least bubble the board works with: it raises its out-of-stage callback when it leaves.
class StubBubble final : public engine::Component {
 public:
  bool IsOnStage() const { return isOnStage_; }
  void SetIsOnStage(bool value) {
    // Setting the value it already has raises nothing, so the callback fires once for each change
    // from on stage to off. The flag changes before the raise, so a listener that asks IsOnStage
    // already sees false.
    if (value == isOnStage_) return;
    isOnStage_ = value;
    if (!value) onOutStageCallback.Raise();
  }
  HexagonPoint RowCol() const { return rowCol_; }
  void SetRowCol(HexagonPoint value) { rowCol_ = value; }
  Test_Version::BubbleType BubbleType() const { return type_; }
  void SetBubbleType(Test_Version::BubbleType value) { type_ = value; }

  // The classic target count depends on this after an erase: the board lowers it when the event is
  // raised, not when the cell is emptied.
  engine::Event<> onOutStageCallback;

 private:
  bool isOnStage_ = false;
  // Row and column -1 name no cell, so a bubble that was never placed cannot be mistaken for one
  // at (0, 0).
  HexagonPoint rowCol_{-1, -1, 0, EraseType::Null};
  Test_Version::BubbleType type_ = Test_Version::BubbleType::Color;
};

// Checked at compile time, so a stub that no longer meets the board's requirements fails here
// instead of deep inside the GameBoard template.
static_assert(BoardBubble<StubBubble>);

class GameBoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    stage = engine::GameObject::Create("stage")->transform();
    content = engine::GameObject::Create("content", stage)->transform();
    // The offset makes local and world positions differ, so a bubble placed by its world position
    // would fail the cell centre check.
    content->SetLocalPosition({0.0f, 3.0f, 0.0f});
    board.gameStage = stage;
    board.stageContent = content;
    // The count is static and would otherwise carry over from one test to the next.
    _ApplicationModel::SetClassicModeTargetCnt(0);
  }

  // The object is created without a parent, so a parent found later shows that the board attached
  // it.
  StubBubble* Make(const std::string& name, BubbleType type = BubbleType::Color) {
    auto* bubble = engine::GameObject::Create(name)->AddComponent<StubBubble>();
    bubble->SetBubbleType(type);
    return bubble;
  }

  static int Count() { return _ApplicationModel::ClassicModeTargetCnt(); }

  engine::Transform* stage = nullptr;
  engine::Transform* content = nullptr;
  GameBoard<StubBubble> board;
};

TEST_F(GameBoardTest, PlacingHangsTheBubbleAtItsCellCentre) {
  StubBubble* bubble = Make("a");
  // Starts far from the cell on all three axes, so the position check below proves that the whole
  // vector was set.
  bubble->transform()->SetPosition({9.0f, 9.0f, 4.0f});
  board.setBubbleOnStage(2, 5, bubble);

  EXPECT_EQ(bubble->transform()->parent(), content);
  EXPECT_EQ(bubble->transform()->localPosition(), engine::Vector3(board.getBubbleLocalPosition(2, 5)));
  EXPECT_TRUE(bubble->IsOnStage());
  EXPECT_TRUE(bubble->RowCol().isRowCol(2, 5));
  EXPECT_EQ(bubble->RowCol().step(), 0);
  EXPECT_EQ(bubble->RowCol().eraseType(), EraseType::Null);
  EXPECT_EQ(board.GetBubbleCtrlAt(2, 5), bubble);

  // Moving it to another cell leaves it in one cell only.
  board.setBubbleOnStage(3, 4, bubble);
  EXPECT_EQ(board.GetBubbleCtrlAt(2, 5), nullptr);
  EXPECT_EQ(board.GetBubbleCtrlAt(3, 4), bubble);
  EXPECT_EQ(board.bubbleMatrix.Count(), 1);
}

TEST_F(GameBoardTest, OffBoardCellsAndMissingBubblesAreRefused) {
  StubBubble* bubble = Make("a");
  engine::Log::Capture log;
  engine::Log::SetStderrEnabled(false);
  // Odd rows end at column 9 and even rows at column 10, so (1, 10) and (0, 11) are each one step
  // too far. Row 40000 does not fit in the upper 16 bits of a signed key.
  for (auto [row, col] : std::vector<std::pair<int, int>>{{-1, -1}, {1, 10}, {0, 11}, {-1, 0}, {40000, 0}}) {
    board.setBubbleOnStage(row, col, bubble);
  }
  board.setBubbleOnStage(0, 0, nullptr);
  engine::Log::SetStderrEnabled(true);

  // Five refused cells and one null bubble give six warnings. The checks after this show that a
  // refusal leaves the table, the bubble and the count untouched.
  EXPECT_EQ(log.Count(Level::Warning, "setBubbleOnStage"), 6);
  EXPECT_EQ(board.bubbleMatrix.Count(), 0);
  EXPECT_FALSE(board.bubbleMatrix.Exist(-1));
  EXPECT_FALSE(bubble->IsOnStage());
  EXPECT_EQ(bubble->transform()->parent(), nullptr);
  EXPECT_EQ(Count(), 0);
}

TEST_F(GameBoardTest, PlacingOverAnotherBubbleOverwritesAndNamesBoth) {
  board.setBubbleOnStage(3, 4, Make("first"));
  StubBubble* second = Make("second");
  // Capturing starts after both bubbles exist and the first is placed, so the single warning can
  // only come from the overwrite.
  engine::Log::Capture log;
  board.setBubbleOnStage(3, 4, second);
  EXPECT_EQ(board.GetBubbleCtrlAt(3, 4), second);
  ASSERT_EQ(log.Count(Level::Warning), 1);
  EXPECT_EQ(log.Count(Level::Warning, "(3, 4)"), 1);
  EXPECT_EQ(log.Count(Level::Warning, "first"), 1);
  EXPECT_EQ(log.Count(Level::Warning, "second"), 1);
}

TEST_F(GameBoardTest, ClassicModeCountsItsTargetTypesOnly) {
  struct Case {
    BubbleType type;
    int counted;
  };
  const std::vector<Case> cases = {
      {BubbleType::Color, 1},   {BubbleType::RandColor, 1}, {BubbleType::Bicolor, 1}, {BubbleType::RandBicolor, 1},
      {BubbleType::Pixie, 1},   {BubbleType::Stone, 0},     {BubbleType::BirdEgg, 0}, {BubbleType::Bomb, 0},
      {BubbleType::Diamond, 0},
  };
  // The nine cases take columns 0 to 8 of row 0, each in its own cell, so no overwrite disturbs
  // the count. The expected total stops at 5.
  int col = 0;
  int expected = 0;
  for (const Case& c : cases) {
    board.setBubbleOnStage(0, col++, Make("b", c.type));
    expected += c.counted;
    EXPECT_EQ(Count(), expected) << static_cast<int>(c.type);
  }
  // A color bubble would count in Classic, so an unchanged total here is down to the mode alone.
  board.currGameMode = GameMode::Rescue;
  board.setBubbleOnStage(1, 0, Make("r"));
  EXPECT_EQ(Count(), expected);
}

TEST_F(GameBoardTest, ClassicEraseLowersTheCountOnlyWhenTheBubbleLeaves) {
  StubBubble* color = Make("color");
  StubBubble* stone = Make("stone", BubbleType::Stone);
  board.setBubbleOnStage(0, 0, color);
  board.setBubbleOnStage(0, 1, stone);
  ASSERT_EQ(Count(), 1);

  board.eraseBubbleFromStage(0, 0);
  board.eraseBubbleFromStage(0, 1);
  EXPECT_FALSE(board.bubbleMatrix.Exist(0, 0));
  EXPECT_FALSE(board.bubbleMatrix.Exist(0, 1));
  // Both cells are already empty, yet the color still counts, because neither bubble has left the
  // stage.
  EXPECT_EQ(Count(), 1);

  // The delayed erase takes them off the board.
  color->SetIsOnStage(false);
  stone->SetIsOnStage(false);
  // Only the color lowers the count. If the stone's callback lowered it too, the result would be
  // -1.
  EXPECT_EQ(Count(), 0);
}

TEST_F(GameBoardTest, RemovingLowersTheClassicCountAtOnceAndRaisesReplacedInBoss) {
  board.setBubbleOnStage(0, 0, Make("color"));
  board.setBubbleOnStage(0, 1, Make("stone", BubbleType::Stone));
  board.removeBubbleFromStage(0, 0);
  board.removeBubbleFromStage(0, 1);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(board.bubbleMatrix.Count(), 0);

  std::vector<std::pair<int, int>> replaced;
  board.onBubbleReplaced.Add([&](int row, int col) { replaced.emplace_back(row, col); });
  board.setBubbleOnStage(3, 4, Make("boss color"));  // the count is not kept outside Classic
  board.currGameMode = GameMode::Boss;
  // A known value other than zero, so that any change made by the Boss removal would show.
  _ApplicationModel::SetClassicModeTargetCnt(5);
  board.removeBubbleFromStage(3, 4);
  EXPECT_THAT(replaced, ElementsAre(std::make_pair(3, 4)));
  EXPECT_EQ(Count(), 5);
  EXPECT_FALSE(board.bubbleMatrix.Exist(3, 4));
}

TEST_F(GameBoardTest, ClassicEraseOrRemoveOfAnEmptyCellWarnsAndChangesNothing) {
  StubBubble* other = Make("other");
  board.setBubbleOnStage(1, 1, other);
  engine::Log::Capture log;
  engine::Log::SetStderrEnabled(false);
  board.eraseBubbleFromStage(2, 2);
  board.removeBubbleFromStage(2, 2);
  engine::Log::SetStderrEnabled(true);
  // One warning from the erase and one from the removal, each naming the cell. The count of 1
  // belongs to the bubble at (1, 1).
  EXPECT_EQ(log.Count(Level::Warning, "(2, 2)"), 2);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(board.GetBubbleCtrlAt(1, 1), other);
}

TEST_F(GameBoardTest, SettableCellIsTheNearestEmptyCellOnTheBoard) {
  int row = -1;
  int col = -1;
  const engine::Vector2 centre = board.getBubbleLocalPosition(4, 7);
  EXPECT_TRUE(board.tryGetSettableRowCol(centre, row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(4, 7));

  board.setBubbleOnStage(4, 7, Make("a"));
  row = col = -1;
  // The return value alone says whether the cell can be used: row and col are written even on
  // false, so a caller must not take them as a free cell.
  EXPECT_FALSE(board.tryGetSettableRowCol(centre, row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(4, 7));

  // Beyond the right edge of an odd row: written, but not settable.
  EXPECT_FALSE(board.tryGetSettableRowCol(board.getBubbleLocalPosition(1, 10), row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(1, 10));
}

struct BesideCase {
  const char* name;
  std::pair<int, int> around;
  // Offset of the point from the centre of `around`.
  engine::Vector2 offset;
  std::vector<std::pair<int, int>> occupied;
  // When nothing is found, the cell is expected to be (-1, -1), not the values the caller passed
  // in.
  bool found;
  std::pair<int, int> cell;
};

TEST_F(GameBoardTest, TheSettableCellBesideABubbleIsItsFreeNeighbourNearestThePoint) {
  // 0.6 out from the centre, down and outwards: where a ray meets an edge bubble's lower corner.
  const engine::Vector2 lowerRight{0.3f, -0.52f};
  const engine::Vector2 lowerLeft{-0.3f, -0.52f};
  // Row parity decides the neighbours. Around (2, 10) the cells below are (3, 9) and (3, 10), and
  // the second is off the board, so only (3, 9) can be chosen. Around (3, 10) the upper-left
  // neighbour is (2, 10) and the lower-left one is (4, 10).
  const std::vector<BesideCase> cases = {
      {"right edge, the cell below", {2, 10}, lowerRight, {{2, 10}}, true, {3, 9}},
      {"right edge, the cell below taken", {2, 10}, lowerRight, {{2, 10}, {3, 9}}, true, {2, 9}},
      {"right edge, every neighbour taken", {2, 10}, lowerRight, {{2, 10}, {3, 9}, {2, 9}, {1, 9}}, false, {-1, -1}},
      {"left edge, the cell below", {2, 0}, lowerLeft, {{2, 0}}, true, {3, 0}},
      {"left edge, the cell below taken", {2, 0}, lowerLeft, {{2, 0}, {3, 0}}, true, {2, 1}},
      // Around a cell past the wall, only the board's own neighbours count.
      {"around a cell past the wall", {3, 10}, {-0.2f, 0.3f}, {{2, 10}}, true, {3, 9}},
      {"around a cell past the wall, below", {3, 10}, {-0.2f, 0.3f}, {{2, 10}, {3, 9}}, true, {4, 10}},
      {"around row -1", {-1, 4}, {-0.1f, -0.4f}, {}, true, {0, 4}},
  };
  for (const BesideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the table so that cells taken in one case do not block the next.
    board.bubbleMatrix.Clear();
    for (const auto& [row, col] : c.occupied) board.setBubbleOnStage(row, col, Make("b"));
    const engine::Vector2 point = board.getBubbleLocalPosition(c.around.first, c.around.second) + c.offset;
    // 7 is neither a result nor the failure value in any case, so a call that writes nothing is
    // caught.
    int row = 7;
    int col = 7;
    EXPECT_EQ(board.tryGetSettableBeside(point, c.around.first, c.around.second, row, col), c.found);
    EXPECT_EQ(std::make_pair(row, col), c.cell);
  }
}

TEST_F(GameBoardTest, VisibleWindowEndsAtTheLowestRowAndShowsElevenRows) {
  board.RefreshVisibleWindow();
  EXPECT_EQ(std::make_pair(board.baseRow, board.topRow), std::make_pair(0, 1));

  board.setBubbleOnStage(0, 0, Make("a"));
  board.setBubbleOnStage(10, 0, Make("b"));
  board.RefreshVisibleWindow();
  // topRow is one past the largest occupied row, and baseRow is 11 less but not below 0: row 10
  // gives 0 and 11, row 12 gives 2 and 13, row 25 gives 15 and 26.
  EXPECT_EQ(std::make_pair(board.baseRow, board.topRow), std::make_pair(0, 11));
  EXPECT_FLOAT_EQ(board.calculateEndValue(board.baseRow), -0.5f * board.rowGap);

  board.setBubbleOnStage(7, 3, Make("c"));
  board.setBubbleOnStage(12, 4, Make("d"));
  board.RefreshVisibleWindow();
  EXPECT_EQ(std::make_pair(board.baseRow, board.topRow), std::make_pair(2, 13));

  board.setBubbleOnStage(25, 1, Make("e"));
  board.RefreshVisibleWindow();
  EXPECT_EQ(std::make_pair(board.baseRow, board.topRow), std::make_pair(15, 26));
  // The end value is not a fixed shift of the row: base 0 gives -0.5 row gaps, while base 15 gives
  // 15.3, not 14.5.
  EXPECT_FLOAT_EQ(board.calculateEndValue(board.baseRow), 15.3f * board.rowGap);
  EXPECT_TRUE(board.isVisibleRowCol(25, 1));
  EXPECT_FALSE(board.isVisibleRowCol(14, 1));
}

TEST_F(GameBoardTest, StageScrollsAtOnceOrBySpeedAndCompletesOnce) {
  board.screenLocation(-5.5f * board.rowGap);
  EXPECT_EQ(stage->localPosition(), engine::Vector3(0.0f, -5.5f * board.rowGap, 0.0f));

  // 5 rows at 20 units a second: about 0.21 s.
  int completed = 0;
  const float end = board.calculateEndValue(0);
  // With true as the fourth argument the second is a speed; with false, as further down, it is a
  // duration in seconds.
  board.screenMotionAnim(end, 20.0f, engine::kDefaultEase, true, [&] { ++completed; });
  RunSeconds(0.1);
  EXPECT_EQ(completed, 0);
  EXPECT_GT(stage->localPosition().y, -5.5f * board.rowGap);
  EXPECT_LT(stage->localPosition().y, end);
  RunSeconds(0.2);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(stage->localPosition().y, end);
  // Runs on well past the end to show that the completion is not called again.
  RunSeconds(0.5);
  EXPECT_EQ(completed, 1);

  // Duration-based, and without a completion.
  board.screenMotionAnim(3.0f, 1.0f, engine::Ease::Linear, false, nullptr);
  RunSeconds(0.5);
  EXPECT_LT(stage->localPosition().y, 3.0f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(stage->localPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(stage->localPosition().x, 0.0f);
}

TEST_F(GameBoardTest, ScrollWithoutAStageStillLetsPlayGoOn) {
  GameBoard<StubBubble> bare;
  int completed = 0;
  engine::Log::Capture log;
  engine::Log::SetStderrEnabled(false);
  bare.screenLocation(1.0f);
  bare.screenMotionAnim(1.0f, 6.0f, engine::kDefaultEase, true, [&] { ++completed; });
  engine::Log::SetStderrEnabled(true);
  // No frames are run here, so the completion must be called inside screenMotionAnim itself. Play
  // that waits for the scroll would otherwise hang.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(log.Count(Level::Warning, "game stage"), 2);
}

} // namespace
} // namespace Test_Version
