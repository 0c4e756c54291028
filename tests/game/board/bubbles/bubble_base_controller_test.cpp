/*
 * Checks the behaviour bubbles get from their base: decoding of state codes, reset on set-up,
 * colour counting, recycling and the board dump. Each test sets up a bubble from a fresh test
 * factory through Make, then reads the bubble or the static model behind it. Make leaves the
 * bubble off the stage, and it enters the colour counts only after SetIsOnStage(true), so tests
 * that count colours must call that first.
 */
#include "game/board/bubbles/bubble_base_controller.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/game/board/bubbles/test_bubble.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;
using testing::PlainBubble;

static_assert(BoardBubble<_BubbleBaseController>);

class BubbleBaseTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // No overlay pools in these scenes: the overlay builders report that, which is not checked here.
    engine::Log::SetStderrEnabled(false);
    factory = testing::PlaceTestFactory();
    // The colour counts are static and outlive a test. The colour count test, for one, ends with
    // blue still at 1, which would add to the counts of a later test in the same process.
    _ApplicationModel::ClearColorBuffer();
  }
  PlainBubble* Make(BubbleColor color, int stateCode = 0) {
    auto* bubble = factory->GetPoolObject("color")->GetComponent<PlainBubble>();
    bubble->InitalizeBubble(BubbleType::Color, color, stateCode, 0, true);
    return bubble;
  }
  _BubbleFactory* factory = nullptr;
};

TEST_F(BubbleBaseTest, StateCodesAreReversedAndKeepOnlyStatesThatCoexist) {
  struct Case {
    int code;  // as stored in level files
    int mask;  // as kept in memory
  };
  // Reversing 16 bits twice gives the number back, so a case can be written as a mask: 8 is bit 3,
  // goes to bit 12 as 4096 and returns as 8. States that cannot coexist are lost on the way: 64 +
  // 256 + 512 = 832 comes back as 320, without 512.
  const auto reversed = [](int mask) { return _ApplicationModel::InverseBinary16(mask); };
  const Case cases[] = {
      {0x1000, 8},
      {0x0400, 32},
      {0x0600, 96},
      {reversed(64 | 256 | 512), 320},
      {reversed(8 | 32), 8},
      {reversed(256 | 1024), 1280},
      {reversed(8192), 8192},
      {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(static_cast<int>(Make(BubbleColor::Red, c.code)->StateMask()), c.mask);
  }
}

TEST_F(BubbleBaseTest, UnknownStateBitsAreDroppedWithAWarning) {
  engine::Log::Capture log;
  // Bits 1 and 16 name no state; after reversal they sit at 15 and 11.
  PlainBubble* bubble = Make(BubbleColor::Red, 0x1000 | 0x8000 | 0x0800);
  // 0x1000 is bit 12 and lands on bit 3, the 8 that stays. The two strays become 1 and 16, and the
  // warning reports them as one sum, 17.
  EXPECT_EQ(static_cast<int>(bubble->StateMask()), 8);
  EXPECT_EQ(log.Count(Level::Warning, "unknown state bits 17"), 1);
  EXPECT_EQ(log.Count(Level::Warning, "type 2"), 1);

  PlainBubble* plain = Make(BubbleColor::Blue);
  plain->AttachState(static_cast<StateType>(64 | 4));
  EXPECT_EQ(static_cast<int>(plain->StateMask()), 64);
  EXPECT_EQ(log.Count(Level::Warning, "state mask 68"), 1);
}

TEST_F(BubbleBaseTest, SetUpResetsTheBubbleForItsNewUse) {
  PlainBubble* bubble = Make(BubbleColor::Green);
  bubble->ShowPreviewHint();
  bubble->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  bubble->SetIsOnStage(true);
  int outStage = 0;
  bubble->onOutStageCallback.Add([&] { ++outStage; });

  // By now the hint is shown, the scale doubled and the bubble on stage. Setting it up again must
  // undo all three and raise the callback once; the last argument, false, leaves the collider off.
  bubble->InitalizeBubble(BubbleType::Color, BubbleColor::Green, 0, 0, false);
  EXPECT_FALSE(bubble->IsOnStage());
  EXPECT_EQ(outStage, 1);
  EXPECT_FALSE(bubble->PreviewHint()->activeSelf());
  EXPECT_FALSE(bubble->SelfCollider()->enabled());
  EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, 1.0f);
  EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), 1);
  EXPECT_EQ(bubble->StateSortingGroup()->sortingOrder(), 4);
  bubble->SortingOrderLayer(7);
  EXPECT_EQ(bubble->StateSortingGroup()->sortingOrder(), 10);
}

TEST_F(BubbleBaseTest, ColorCountsFollowTheBubblesOnTheBoard) {
  PlainBubble* bubble = Make(BubbleColor::Red);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red), 0);  // not on the board yet
  bubble->SetIsOnStage(true);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red), 1);

  const int colorations = bubble->colorations;
  bubble->SetBubbleColor(BubbleColor::Red);
  EXPECT_EQ(bubble->colorations, colorations);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red), 1);

  bubble->SetBubbleColor(BubbleColor::Blue);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red), 0);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Blue), 1);

  // A new set-up takes it off the board without touching the buffer, as a bat carry does.
  bubble->InitalizeBubble(BubbleType::Color, BubbleColor::Yellow, 0, 0, true);
  // Blue stays at 1 although no blue bubble is left on the stage. This leftover is what
  // SurplusColorCnt finds at the end, since yellow is back to 0 and the colourless bubble adds
  // nothing.
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Blue), 1);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Yellow), 0);

  bubble->SetIsOnStage(true);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Yellow), 1);
  bubble->RecycleBubble();  // the type clears its colour while still on the board
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Yellow), 0);

  PlainBubble* colorless = Make(BubbleColor::Null);
  colorless->SetIsOnStage(true);
  EXPECT_EQ(_ApplicationModel::SurplusColorCnt(), 1);  // only the blue one
}

TEST_F(BubbleBaseTest, HasColorRecordsTheSharedColorUnlessAClosedGolem) {
  PlainBubble* red = Make(BubbleColor::Red);
  // HasColor answers and also writes: the overlap goes into ClearColor. Red against red or blue
  // leaves Red, and a miss leaves Null, so an older result does not survive a failed question.
  EXPECT_TRUE(red->HasColor(BubbleColor::Red | BubbleColor::Blue));
  EXPECT_EQ(red->ClearColor(), BubbleColor::Red);
  EXPECT_FALSE(red->HasColor(BubbleColor::Green));
  EXPECT_EQ(red->ClearColor(), BubbleColor::Null);

  PlainBubble* golem = Make(BubbleColor::Red, _ApplicationModel::InverseBinary16(512));
  // Purple serves as a marker. With state 512 HasColor answers false without writing, so the
  // marker is still there although the bubble's colour matches.
  golem->SetClearColor(BubbleColor::Purple);
  EXPECT_FALSE(golem->HasColor(BubbleColor::Red));
  EXPECT_EQ(golem->ClearColor(), BubbleColor::Purple);
}

TEST_F(BubbleBaseTest, RecyclingRaisesOnceClearsTheCallbacksAndParksTheObject) {
  PlainBubble* bubble = Make(BubbleColor::Red);
  bubble->SetRowCol(HexagonPoint(3, 4, 0, EraseType::Null));
  bubble->ShowPreviewHint();
  bubble->TireForce({0.3f, 0.0f}, 1.0f, 0.0f);
  // Some frames must pass so that the jiggle moves the picture off centre; otherwise finding it at
  // 0 after recycling would prove nothing.
  RunFrames(5);
  ASSERT_GT(bubble->Scaler()->localPosition().x, 0.0f);
  int recycled = 0;
  bubble->onRecycleCallback.Add([&] { ++recycled; });
  bubble->onEraseCallback.Add([] {});
  bubble->onOutStageCallback.Add([] {});

  bubble->RecycleBubble();
  EXPECT_EQ(recycled, 1);
  EXPECT_EQ(bubble->onRecycleCallback.Count(), 0u);
  EXPECT_EQ(bubble->onEraseCallback.Count(), 0u);
  EXPECT_EQ(bubble->onOutStageCallback.Count(), 0u);
  EXPECT_EQ(bubble->RowCol().row(), -1);
  EXPECT_EQ(bubble->RowCol().col(), -1);
  EXPECT_EQ(bubble->RowCol(), HexagonPoint(-1, -1, 0, EraseType::Null));
  EXPECT_EQ(bubble->EraseType(), EraseType::Null);
  EXPECT_FALSE(bubble->PreviewHint()->activeSelf());
  EXPECT_FALSE(bubble->SelfSortingGroup()->enabled());
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->transform()->parent(), factory->spawnPoint.Get());
  // The jiggle stopped and left the picture centred.
  EXPECT_FLOAT_EQ(bubble->Scaler()->localPosition().x, 0.0f);
  RunFrames(10);
  EXPECT_FLOAT_EQ(bubble->Scaler()->localPosition().x, 0.0f);
  bubble->RecycleBubble();
  EXPECT_EQ(recycled, 1);
}

TEST_F(BubbleBaseTest, JiggleSurvivesItsBubbleBeingDestroyed) {
  PlainBubble* bubble = Make(BubbleColor::Red);
  bubble->TireForce({0.3f, 0.0f}, 1.0f, 0.5f);
  // The jiggle has only just begun when its target goes. There is no expectation: the test passes
  // if the frames that follow run without a crash.
  engine::Object::Destroy(bubble->gameObject());
  RunSeconds(2.0f);
}

TEST_F(BubbleBaseTest, DumpListsTheBoardInCellKeyOrder) {
  EXPECT_EQ(BoardInPlay::Dump(), nlohmann::ordered_json::array());
  {
    BubbleBoard board;
    BoardInPlay::Scope scope(board);
    PlainBubble* low = Make(BubbleColor::Blue, 0x1000);
    PlainBubble* high = Make(BubbleColor::Red);
    PlainBubble* right = Make(BubbleColor::Green);
    // The cells go in as (2, 1), (0, 5), (0, 3) and come out by row, then by column. ordered_json
    // also compares the order of keys, so a field moved within an entry fails the test too.
    board.setBubbleOnStage(2, 1, low);
    board.setBubbleOnStage(0, 5, high);
    board.setBubbleOnStage(0, 3, right);
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"([
      {"row": 0, "col": 3, "type": 2, "color": 8, "state": 0},
      {"row": 0, "col": 5, "type": 2, "color": 1, "state": 0},
      {"row": 2, "col": 1, "type": 2, "color": 4, "state": 8}
    ])");
    EXPECT_EQ(BoardInPlay::Dump(), expected);
  }
  EXPECT_EQ(BoardInPlay::Current(), nullptr);
}

} // namespace
} // namespace Test_Version
