#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/time/time.hpp"
#include "game/board/board_play.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/game/board/bubbles/test_bubble.hpp"
#include "tests/game/board/overlays/overlay_test_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {

// A bubble type with a settable erase mask that records what the base asks of it.
class MaskBubble final : public _BubbleBaseController {
 public:
  void RecycleBubble() override {
    SetBubbleColor(Test_Version::BubbleColor::Null);
    recycleBubble(gameObject()->name());
  }
  bool checkCanErased(Test_Version::EraseType cause) override { return (static_cast<int>(cause) & ~eraseMask) == 0; }
  bool checkCanEdgeEffect() override { return edgeEffect; }
  void playEdgeErase(Test_Version::BubbleColor) override { ++edgeErases; }
  void afterDrop() override {
    afterDropAt = engine::Time::time();
    ++drops;
    RecycleBubble();
  }

  int eraseMask = 29;
  bool edgeEffect = false;
  std::vector<Test_Version::EraseType> erased;
  double erasedAt = -1.0;
  int edgeErases = 0;
  int drops = 0;
  double afterDropAt = -1.0;

 protected:
  // A copy handed out again starts a fresh record.
  void initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor color, int) override {
    erased.clear();
    erasedAt = -1.0;
    edgeErases = 0;
    drops = 0;
    afterDropAt = -1.0;
    SetBubbleColor(color);
  }
  void playEraseAnim(Test_Version::EraseType cause) override {
    erased.push_back(cause);
    erasedAt = engine::Time::time();
    RecycleBubble();
  }
};

// Level play as these bubbles report to it.
class RecordingPlay final : public BoardPlay {
 public:
  engine::Event<>& onStepAfter() override { return stepAfter; }
  void RemoveFromProcessObjects(engine::Ref<engine::GameObject> object) override { removed.push_back(object); }
  void AddLandingQueue(const std::string& key, engine::Ref<engine::GameObject> object) override {
    landing.emplace_back(key, object);
  }
  engine::Event<> stepAfter;
  std::vector<engine::Ref<engine::GameObject>> removed;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> landing;
};

// A board scene: the factory with "mask", every overlay pool, and level play installed.
class BubbleProtocolTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlaceTestFactory();
    BubbleTypeComponents::Set("mask", AddType<MaskBubble>());
    PlaceOverlayTestPools();
    _ApplicationModel::ClearColorBuffer();
    BoardPlay::Install(&play);
  }
  void TearDown() override {
    BoardPlay::Uninstall(&play);
    EngineTest::TearDown();
  }

  // A bubble on the board at cell (row, col) with the states of mask (not reversed).
  MaskBubble* Make(int eraseMask, int stateMask, BubbleColor color = BubbleColor::Red, int row = 0, int col = 0) {
    auto* bubble = _BubbleFactory::Instance()->GetPoolObject("mask")->GetComponent<MaskBubble>();
    bubble->eraseMask = eraseMask;
    bubble->InitalizeBubble(BubbleType::Color, color, _ApplicationModel::InverseBinary16(stateMask), 0, true);
    bubble->SetRowCol(HexagonPoint(row, col, 0, EraseType::Null));
    bubble->SetIsOnStage(true);
    return bubble;
  }

  RecordingPlay play;
};

} // namespace Test_Version::testing
