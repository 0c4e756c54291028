/*
 * Plays bubbles, overlays and creatures from the shipped templates and checks that the pools get
 * them back. Each test registers the looks and templates, places the pools, takes copies from the
 * bubble factory and erases or recycles them. What is on screen is read by searching the scene for
 * active renderers and bubbles, so a parked copy drops out of the counts. A log capture runs
 * through each test and must end without errors or warnings, which catches a bad template that
 * breaks no other check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/prefabs/bubble_prefabs.hpp"
#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/overlay_prefabs.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/util/log.hpp"
#include "game/board/board_play.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/overlays/overlay_pools.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/table/game_board.hpp"
#include "game/board/types/bubble_type_index.hpp"
#include "game/board/types/type_arrow_controller.hpp"
#include "game/board/types/type_copter_controller.hpp"
#include "game/board/types/type_step_controller.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_BubbleBaseController;
using Test_Version::_BubbleFactory;

// Overlays drawn on a bubble that is in play: active, and one of the state sprites.
int ShownOverlays() {
  int shown = 0;
  for (const auto* renderer : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    // rfind with position 0 matches only at the start, so this is a prefix test. It counts
    // renderers, not overlays: one made of several pieces adds more than one.
    if (renderer->sprite().rfind("Sprites/States/", 0) == 0) ++shown;
  }
  return shown;
}

// Overlay slots filled on the bubbles in play.
int OverlaysOnBubbles() {
  int filled = 0;
  for (const auto* bubble : engine::FindObjectsOfType<_BubbleBaseController>()) {
    // The addresses let one loop read eight separate slots. A slot counts while the object it
    // refers to is alive, so a bubble with two states adds two.
    for (const auto* slot : {&bubble->snipeState, &bubble->cobwebState, &bubble->freezeState, &bubble->mucusState,
                             &bubble->batState, &bubble->golemState, &bubble->waterState, &bubble->vineState}) {
      if (slot->IsAlive()) ++filled;
    }
  }
  return filled;
}

// Recycled bubbles stay in the pool as inactive objects and are left out of this search, so zero
// means the board is clear even though the copies still exist.
int BubblesInPlay() { return static_cast<int>(engine::FindObjectsOfType<_BubbleBaseController>().size()); }

class BoardPoolsTest : public engine::testing::EngineTest {
 protected:
  // The shipped looks and templates in their pools, the bubble types registered; the overlay
  // and effect pools too when asked.
  static void PlaceShippedPools(bool overlaysAndEffects) {
    // The looks and templates are registered before the pools that hand out their copies are
    // placed.
    RegisterSpriteLooks();
    RegisterBubblePrefabs();
    if (overlaysAndEffects) {
      RegisterOverlayPrefabs();
      RegisterEffectPrefabs();
    }
    engine::Transform* pools = engine::GameObject::Create("board pools")->transform();
    PlaceBubbleFactory(pools);
    if (overlaysAndEffects) {
      PlaceOverlayPools(pools);
      PlaceEffectPools(pools);
    }
    Test_Version::RegisterColorTypes();
  }
};

TEST_F(BoardPoolsTest, ClearingABoardOfShippedTemplatesPutsEveryBubbleAndOverlayBack) {
  engine::Log::Capture log;  // also catches a template the pools cannot copy, or a sprite
  PlaceShippedPools(true);
  RunFrames(1);

  Test_Version::GameBoard<_BubbleBaseController> board;
  board.stageContent = engine::GameObject::Create("stage content")->transform();
  // Every state alone, and the pairs that show together, on one board.
  const std::vector<int> masks = {8, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 32 | 64, 64 | 256, 256 | 1024};
  // The second round must run on the copies that the first one gave back, which shows that a used
  // copy can be set up again.
  for (int round = 0; round < 2; ++round) {
    for (int col = 0; col < static_cast<int>(masks.size()); ++col) {
      auto* bubble = _BubbleFactory::Instance()->GetPoolObject("color")->GetComponent<_BubbleBaseController>();
      ASSERT_NE(bubble, nullptr);
      bubble->InitalizeBubble(Test_Version::BubbleType::Color, Test_Version::BubbleColor::Blue,
                              Test_Version::_ApplicationModel::InverseBinary16(masks[static_cast<std::size_t>(col)]), 0,
                              true);
      // Eleven bubbles fill a row: index 10 lands at row 0, column 10, and index 12 at row 1,
      // column 1. The clearing loop below uses the same sum to find them.
      board.setBubbleOnStage(col / 11, col % 11, bubble);
    }
    RunFrames(1);
    EXPECT_EQ(BubblesInPlay(), static_cast<int>(masks.size()));
    EXPECT_EQ(OverlaysOnBubbles(), 16) << "ten single states and three pairs";
    EXPECT_GT(ShownOverlays(), 16) << "the sniper and the cobweb draw more than one piece";

    for (int col = 0; col < static_cast<int>(masks.size()); ++col) {
      // The bubble is fetched before its cell is cleared, because the board is the way to reach it
      // for recycling.
      _BubbleBaseController* bubble = board.GetBubbleCtrlAt(col / 11, col % 11);
      board.removeBubbleFromStage(col / 11, col % 11);
      bubble->RecycleBubble();
    }
    RunFrames(1);
    EXPECT_EQ(BubblesInPlay(), 0) << "round " << round;
    EXPECT_EQ(ShownOverlays(), 0) << "round " << round;
    // The pool must hold 13 copies after the first round and still 13 after the second. Making new
    // ones for the second board would have raised it to 26.
    for (const auto& [key, copies] : _BubbleFactory::Instance()->bubblePool()) {
      EXPECT_EQ(copies.size(), masks.size()) << key << ": the second board reuses the first board's copies";
    }
  }
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
  EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

TEST_F(BoardPoolsTest, TheStoneAndTheDiamondShowTheirDrawnPicturesFromTheShippedTemplates) {
  engine::Log::Capture log;
  PlaceShippedPools(false);
  RunFrames(1);
  for (const char* key : {"stone", "diamond"}) {
    SCOPED_TRACE(key);
    engine::GameObject* object = _BubbleFactory::Instance()->GetPoolObject(key);
    ASSERT_NE(object, nullptr);
    auto* bubble = object->GetComponent<_BubbleBaseController>();
    ASSERT_NE(bubble->SelfRenderer(), nullptr);
    // The sprite is read without a call to InitalizeBubble, so the picture has to come with the
    // pooled copy itself.
    const std::string sprite = bubble->SelfRenderer()->sprite();
    EXPECT_EQ(sprite, std::string("Sprites/Bubbles/") + key);
    EXPECT_NE(engine::SpriteLook::Named(sprite), nullptr);
    bubble->RecycleBubble();
  }
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
  EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

// The renderers of a bubble's visual that draw now.
std::vector<std::string> Drawn(const _BubbleBaseController* bubble) {
  std::vector<std::string> drawn;
  // A renderer counts when it is enabled, its whole chain of parents is active and it sits under
  // the bubble's TypeBirthParent. Overlays or effects placed elsewhere are left out. The names
  // come in search order, so a caller that expects several either relies on that order or sorts
  // them.
  for (const auto* renderer : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    if (renderer->enabled() && renderer->gameObject()->activeInHierarchy() &&
        renderer->transform()->IsChildOf(bubble->TypeBirthParent())) {
      drawn.push_back(renderer->sprite());
    }
  }
  return drawn;
}

// Each colourless type shows its drawn picture, swaps it for its burst when erased, and shows
// it again when its parked copy is taken for the next bubble.
TEST_F(BoardPoolsTest, TheColorlessTypesShowTheirPicturesAndBurstsFromTheShippedTemplates) {
  engine::Log::Capture log;
  PlaceShippedPools(false);
  engine::Transform* stage = engine::GameObject::Create("stage")->transform();
  RunFrames(1);
  struct Case {
    const char* name;
    Test_Version::BubbleType type;
    std::vector<std::string> pictures;
  };
  const std::string b = "Sprites/Bubbles/";
  const Case cases[] = {
      {"bomb", Test_Version::BubbleType::Bomb, {b + "bomb"}},
      {"cross", Test_Version::BubbleType::Cross, {b + "cross"}},
      {"arrow upper right", Test_Version::BubbleType::ArrowUpperRight, {b + "arrow ball", b + "arrow glyph"}},
      {"pumpkin", Test_Version::BubbleType::Pumpkin, {b + "pumpkin"}},
      {"thunder", Test_Version::BubbleType::Thunder, {b + "thunder"}},
      {"eclipse", Test_Version::BubbleType::Eclipse, {b + "eclipse"}},
      {"add step", Test_Version::BubbleType::AddStep, {b + "add step ball"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first use parks the copy at its end, and the second takes a copy that has already burst.
    // A picture left hidden or a burst left showing would fail there.
    for (int use = 0; use < 2; ++use) {
      engine::GameObject* object = _BubbleFactory::Instance()->GetPoolObject(c.name);
      ASSERT_NE(object, nullptr);
      auto* bubble = object->GetComponent<_BubbleBaseController>();
      bubble->InitalizeBubble(c.type, Test_Version::BubbleColor::Null, 0, 0, true);
      object->transform()->SetParent(stage, false);
      bubble->SetIsOnStage(true);
      RunFrames(1);
      EXPECT_EQ(Drawn(bubble), c.pictures) << "use " << use;
      for (const std::string& sprite : c.pictures) EXPECT_NE(engine::SpriteLook::Named(sprite), nullptr) << sprite;
      if (c.type == Test_Version::BubbleType::AddStep) {
        // The number is a TextMesh, which Drawn does not see because it lists sprite renderers, so
        // it is checked by its path in the template.
        const auto* text = bubble->TypeBirthParent()->GetChild(0)->Find("scale/idle/text_scale/step text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->gameObject()->GetComponent<engine::TextMesh>()->text(), "+5");
        EXPECT_TRUE(text->gameObject()->activeInHierarchy());
      }
      // Types without an arrow have no such component and skip this. The angle is compared as -30,
      // so the equal turn of 330 would not pass.
      if (auto* arrow = object->GetComponent<Test_Version::_TypeArrowController>()) {
        ASSERT_NE(arrow->rotator.Get(), nullptr);
        EXPECT_FLOAT_EQ(arrow->rotator->localEulerAngles().z, -30.0f);
      }

      // The call does more than answer: when it returns true the erase has begun, and the checks
      // below follow its course.
      ASSERT_TRUE(bubble->CheckCanErased(Test_Version::EraseType::Effect, 0, 0.0f));
      RunFrames(2);
      EXPECT_EQ(Drawn(bubble), std::vector<std::string>{"Sprites/Effects/type burst"}) << "use " << use;
      RunSeconds(1.0);
      // The burst ends before the bubble is parked. After about one second nothing is drawn but
      // the object is still active, and 2.1 seconds later it must be back in the pool.
      EXPECT_TRUE(object->activeSelf());
      EXPECT_TRUE(Drawn(bubble).empty()) << "the burst is over";
      RunSeconds(2.1);
      EXPECT_FALSE(object->activeSelf());
    }
  }
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
  EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

// Level play as the creatures meet it: the perform queue, and the rescue counter's place.
class QueueingPlay final : public Test_Version::BoardPlay {
 public:
  engine::Event<>& onStepAfter() override { return stepAfter; }
  void AddPerformQueue(const std::string& key, engine::Ref<engine::GameObject> object) override {
    perform.emplace_back(key, object);
  }
  std::optional<engine::Vector3> BirdTarget() const override { return engine::Vector3{0.0f, 8.0f, 0.0f}; }
  engine::Event<> stepAfter;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> perform;
};

// Counts the copies of a pool that are in use. Pool needs a static Instance() and a poolSet of
// references. IsAlive is tested first, so a destroyed copy is skipped and never dereferenced.
template <class Pool>
int OutOf() {
  int out = 0;
  for (const auto& ref : Pool::Instance()->poolSet) out += ref.IsAlive() && ref->activeSelf() ? 1 : 0;
  return out;
}

// The shipped templates wire the creatures up: every released bee stings (its clip carries the
// event) and leaves, the pixie shows its colour and its bee, the copter strikes and bursts, the
// egg shows the bird of its colour and frees it to the counter.
TEST_F(BoardPoolsTest, TheCreatureBubblesAndTheirCreaturesPlayFromTheShippedTemplates) {
  engine::Log::Capture log;
  PlaceShippedPools(true);
  QueueingPlay play;
  Test_Version::BoardPlay::Install(&play);
  // The score is static and outlives a test, so it is set to zero for the checks near the end to
  // count from.
  Test_Version::_ApplicationModel::SetRescueModeScore(0);
  engine::Transform* stage = engine::GameObject::Create("stage")->transform();
  RunFrames(1);
  // Brings a bubble into play in the same order for each creature: take a copy, set its type and
  // colour, put it under the stage, then mark it as on stage. The result is the base controller,
  // and a caller that needs a more specific one fetches it from the same object.
  auto make = [stage](const char* key, Test_Version::BubbleType type, Test_Version::BubbleColor color) {
    engine::GameObject* object = _BubbleFactory::Instance()->GetPoolObject(key);
    auto* bubble = object->GetComponent<_BubbleBaseController>();
    bubble->InitalizeBubble(type, color, 0, 0, true);
    object->transform()->SetParent(stage, false);
    bubble->SetIsOnStage(true);
    return bubble;
  };
  const std::string b = "Sprites/Bubbles/";

  // Two hives: six bees, more than the pool first made, each sent at a cell.
  for (int i = 0; i < 2; ++i) {
    _BubbleBaseController* hive = make("hive", Test_Version::BubbleType::Hive, Test_Version::BubbleColor::Null);
    RunFrames(1);
    EXPECT_EQ(Drawn(hive), std::vector<std::string>{b + "hive"});
    ASSERT_TRUE(hive->CheckCanErased(Test_Version::EraseType::Hit, 0, 0.0f));
    RunFrames(1);
  }
  // Each hive queues three bees when hit, so two hives give six entries.
  ASSERT_EQ(play.perform.size(), 6u);
  RunSeconds(0.4);
  for (const auto& [key, bee] : play.perform) {
    EXPECT_EQ(key, "pixie");
    // A queued bee waits for its target. They are all sent to the same point, and the null second
    // argument gives no object to go with it.
    bee->GetComponent<Test_Version::_BeeController>()->SetAttackPoint({0.0f, 3.0f, 0.0f}, nullptr);
  }
  // The wait is a third of a second plus a small margin. By its end each bee must have taken one
  // copy from NiddlePool, which happens only if the event in its clip has fired.
  RunSeconds(1.0 / 3.0 + 0.05);
  EXPECT_EQ(OutOf<NiddlePool>(), 6) << "every bee stung";
  RunSeconds(4.0);
  EXPECT_EQ(OutOf<NiddlePool>(), 0);
  EXPECT_EQ(OutOf<BeePool>(), 0) << "every bee left and came back";
  // Emptied so that the next count covers the pixie's bee alone.
  play.perform.clear();

  _BubbleBaseController* pixie = make("pixie", Test_Version::BubbleType::Pixie, Test_Version::BubbleColor::Green);
  RunFrames(1);
  std::vector<std::string> drawn = Drawn(pixie);
  // The bubble's own picture and the perched bee may be found in either order, so the names are
  // sorted before the comparison.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{b + "pixie/green", "Sprites/Creatures/bee"}));
  ASSERT_TRUE(pixie->CheckCanErased(Test_Version::EraseType::Match, 0, 0.0f));
  RunFrames(1);
  EXPECT_EQ(play.perform.size(), 1u);
  EXPECT_EQ(OutOf<BeePool>(), 1) << "the fresh bee; the perched one is back";
  play.perform.clear();

  auto* copter = make("copter", Test_Version::BubbleType::Copter, Test_Version::BubbleColor::Null)
                     ->gameObject()
                     ->GetComponent<Test_Version::_TypeCopterController>();
  RunFrames(1);
  EXPECT_EQ(Drawn(copter), std::vector<std::string>{b + "copter"});
  ASSERT_TRUE(copter->CheckCanErased(Test_Version::EraseType::Effect, 0, 0.0f));
  RunFrames(2);
  // Unlike the types that burst as soon as they are erased, the copter keeps its picture until it
  // has been given a point to strike.
  EXPECT_EQ(Drawn(copter), std::vector<std::string>{b + "copter"}) << "flying, not bursting";
  // The returned value is the time in seconds until the strike, so the test waits that long and a
  // little more before it looks for the burst.
  const float strike = copter->SetAttackPoint({2.0f, 2.0f, 0.0f});
  RunSeconds(strike + 0.05);
  EXPECT_EQ(Drawn(copter), std::vector<std::string>{"Sprites/Effects/type burst"});
  RunSeconds(2.0);
  EXPECT_FALSE(copter->gameObject()->activeSelf());

  _BubbleBaseController* egg = make("bird egg", Test_Version::BubbleType::BirdEgg, Test_Version::BubbleColor::Blue);
  RunFrames(1);
  EXPECT_EQ(Drawn(egg), std::vector<std::string>{b + "bird egg/blue"});
  ASSERT_TRUE(egg->CheckCanErased(Test_Version::EraseType::Match, 0, 0.0f));
  RunFrames(2);
  EXPECT_EQ(Drawn(egg), std::vector<std::string>{"Sprites/Effects/type burst"}) << "the egg bursts open";
  EXPECT_EQ(OutOf<BirdPool>(), 1);
  // The score rises as soon as the bird is freed, while it is still out of its pool. The displayed
  // score is checked later, once the bird has gone back.
  EXPECT_EQ(Test_Version::_ApplicationModel::RescueModeScore(), 1);
  RunSeconds(2.0);
  EXPECT_EQ(OutOf<BirdPool>(), 0);
  EXPECT_EQ(Test_Version::_ApplicationModel::RescueModeDisplayScore(), 1);

  // play is a local variable, and without this call the installed pointer would outlive it.
  Test_Version::BoardPlay::Uninstall(&play);
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
  EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
}

} // namespace
} // namespace app
