/*
 * Exercises the popup that shows boosters as items appearing one after another, uses each booster
 * during its item's clip and then leaves. The first fixture builds the popup, its three items and
 * the trail pool, and opens the popup directly. The second one reaches it through the game window,
 * either in the chain that follows the banner's Play or by a revive. Results are read from
 * recorded sounds, log lines, item states and the game state at chosen moments of simulated time,
 * so the expected times depend on the clip length and the delays between items.
 */
#include "game/screens/use_prop/game_use_item_pop.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/prefab.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/screens/use_prop/motion_vfx_pool.hpp"
#include "game/screens/use_prop/use_prop_item_display.hpp"
#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr float kAppearSeconds = 1.0f;
const PropType kAll = PropType::Pixie | PropType::Thunder | PropType::Copter;

// Counts plays since the recorder was last cleared. The trailing space in the prefix keeps a sound
// from matching a longer name that starts the same way.
int Sounds(const std::string& sound) {
  int count = 0;
  for (const std::string& call : engine::Audio::recorder().calls()) {
    if (call.starts_with("play " + sound + " ")) ++count;
  }
  return count;
}

// Without a dismissCheck argument the key is left out of the map altogether, which is the case
// where the popup starts play by itself.
ParamMapPtr Boosters(PropType mask, std::optional<bool> dismissCheck = std::nullopt) {
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, mask);
  if (dismissCheck) parameter->Add(_GameConstants::PARAMS_KEY_DISMISS_CHECK, *dismissCheck);
  return parameter;
}

// The screens with "game use prop" (three items over one shared appear clip) and the trails.
class GameUseItemPopTest : public ScreensSceneTest {
 protected:
  void SetUp() override {
    ScreensSceneTest::SetUp();
    // The tests count recorded plays, so sound is switched on, and the recorder is cleared last to
    // drop whatever the scene setup recorded.
    _ApplicationModel::SetSoundTrigger(true);
    engine::Audio::recorder().Clear();
  }

  void AddPopups(engine::Transform* parent) override {
    engine::GameObject* object = engine::GameObject::CreateUI("game use prop", parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
    pop = object->AddComponent<_GameUseItemPop>();
    // Sprites are listed by booster, not by item: with Pixie and Copter chosen, the second item
    // must show the third sprite.
    pop->propSprites = {"Sprites/pixie", "Sprites/thunder", "Sprites/copter"};
    controller = std::make_shared<engine::AnimatorController>();
    // All three items get this one controller and so share one clip. An event added to the clip
    // therefore acts for every item, which is why it may be added only once.
    controller->AddState(_UsePropItemDisplay::kAppearClip, kAppearSeconds, false);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* item = engine::GameObject::CreateUI("item " + std::to_string(i), panel->transform());
      item->SetActive(false);
      item->AddComponent<engine::Animator>()->SetController(controller);
      auto* display = item->AddComponent<_UsePropItemDisplay>();
      display->propIcon = engine::GameObject::CreateUI("icon", item->transform())->AddComponent<engine::Image>();
      pop->items.emplace_back(item);
      displays.push_back(display);
    }

    engine::GameObject* poolObject = engine::GameObject::Create("MotionVfxPool");
    // The object stays inactive until the count and the prefab are set, so that activation finds
    // both in place.
    poolObject->SetActive(false);
    trails = poolObject->AddComponent<MotionVfxPool>();
    trails->initialCnt = 1;
    trails->poolPref = engine::Prefab("trail", [](engine::GameObject& root) {
      engine::AnimatorController states;
      states.AddState("idle", 1.0f, true);
      states.AddState(MotionVfxPool::kMoveOutState, 0.5f, false);
      root.AddComponent<engine::Animator>()->SetController(states);
    });
    poolObject->SetActive(true);
  }

  bool Active(std::size_t item) const { return pop->items[item]->activeSelf(); }
  engine::Vector2 At(std::size_t item) const { return pop->items[item]->rectTransform()->anchoredPosition(); }

  _GameUseItemPop* pop = nullptr;
  std::vector<_UsePropItemDisplay*> displays;
  std::shared_ptr<engine::AnimatorController> controller;
  MotionVfxPool* trails = nullptr;
};

TEST_F(GameUseItemPopTest, ItemsAppearOneByOneAtTheirPlacesAndThePopupLeavesAfterThem) {
  struct Shown {
    PropType propType;
    engine::Vector2 at;
    const char* sprite;
  };
  struct Case {
    PropType mask;
    std::vector<Shown> shown;
    float exitAt;
  };
  // Boosters fill the items from the front, so Pixie with Copter uses items 0 and 1 and leaves
  // item 2 hidden. The places depend on how many are shown, and each further booster moves the
  // exit 0.3 s later.
  const Case cases[] = {
      {PropType::Thunder, {{PropType::Thunder, {0, 0}, "Sprites/thunder"}}, 2.0f},
      {PropType::Pixie | PropType::Copter,
       {{PropType::Pixie, {0, 300}, "Sprites/pixie"}, {PropType::Copter, {0, -300}, "Sprites/copter"}},
       2.3f},
      {kAll,
       {{PropType::Pixie, {-300, 139.23f}, "Sprites/pixie"},
        {PropType::Thunder, {300, 300}, "Sprites/thunder"},
        {PropType::Copter, {139.23f, -300}, "Sprites/copter"}},
       2.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    engine::Audio::recorder().Clear();
    // Clears the Playing left by the case before, so that Playing at the end can only come from
    // this show.
    _ApplicationModel::SetCurrGameState(GameState::Null);
    ASSERT_TRUE(popups->ShowPop("game use prop", Boosters(c.mask)));
    EXPECT_TRUE(pop->canvasGroup->blocksRaycasts());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Active(i)) << i;

    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      // One item is due every 0.2 s, so after each step the current item is visible and its
      // successor is not.
      RunSeconds(0.2);
      EXPECT_TRUE(Active(i)) << i;
      // With all three boosters the last round has i = 2, and item 3 does not exist.
      if (i + 1 < 3) {
        EXPECT_FALSE(Active(i + 1)) << i + 1;
      }
      EXPECT_EQ(displays[i]->currPropType(), c.shown[i].propType);
      EXPECT_EQ(displays[i]->propIcon->sprite(), c.shown[i].sprite);
      EXPECT_FLOAT_EQ(At(i).x, c.shown[i].at.x);
      EXPECT_FLOAT_EQ(At(i).y, c.shown[i].at.y);
    }
    EXPECT_EQ(Sounds("booster_appear"), static_cast<int>(c.shown.size()));

    const double elapsed = 0.2 * static_cast<double>(c.shown.size());
    // Runs to 0.05 s before the exit. For two boosters that is 2.3 - 0.4 - 0.05 = 1.85 s more, and
    // the next 0.1 s then crosses the exit time.
    RunSeconds(c.exitAt - elapsed - 0.05);
    EXPECT_TRUE(Showing("game use prop"));
    EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
    RunSeconds(0.1);
    EXPECT_FALSE(Showing("game use prop"));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Active(i)) << i;
    // Without "dismiss check" the popup starts play itself, and leaves the first touch to it.
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
    EXPECT_FALSE(pop->canvasGroup->blocksRaycasts());
    RunSeconds(0.5);
  }
}

TEST_F(GameUseItemPopTest, EachItemUsesItsBoosterAtFourFifthsOfItsClipAndAddsTheEventOnce) {
  ASSERT_TRUE(popups->ShowPop("game use prop", Boosters(kAll)));
  // The third item appears at 0.6 s, so by 0.65 s each of them has had its chance to add the event
  // to the shared clip.
  RunSeconds(0.65);
  const engine::AnimationClip* clip = controller->FindClip(_UsePropItemDisplay::kAppearClip);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_FLOAT_EQ(clip->events[0].time, 0.8f * kAppearSeconds);
  EXPECT_TRUE(_UsePropItemDisplay::isInitAnimEvent());

  // Item 0 appears at 0.2 s and uses its booster 0.8 s into its clip; level play's settle
  // sound follows 0.6 s after each use.
  RunSeconds(1.6 - 0.65 - 0.05);
  // This is 1.55 s after the show; the first settle sound is due at 0.2 + 0.8 + 0.6 = 1.6 s.
  EXPECT_EQ(Sounds("previousitemin"), 0);
  RunSeconds(0.1);
  EXPECT_EQ(Sounds("previousitemin"), 1);
  // The other two items follow at 1.8 s and 2.0 s, and the clock now stands at 2.05 s.
  RunSeconds(0.4);
  EXPECT_EQ(Sounds("previousitemin"), 3);
  RunSeconds(1.0);

  // A second show plays the clip again without a second event.
  ASSERT_TRUE(popups->ShowPop("game use prop", Boosters(PropType::Pixie)));
  // A single booster settles at 1.6 s and the popup exits at 2.0 s. The total grows from 3 to 4; a
  // second event on the clip would use the booster twice.
  RunSeconds(2.1);
  EXPECT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(Sounds("previousitemin"), 4);
}

TEST_F(GameUseItemPopTest, TrailFliesFromTheItemToTheTargetAndGoesBack) {
  // The trail is launched from the display directly, without the popup, so the item has to be
  // switched on by hand.
  pop->items[0]->SetActive(true);
  const engine::Vector3 from = displays[0]->WorldPosition();
  const engine::Vector3 target{2.0f, 5.0f, 0.0f};
  displays[0]->motionVfxAnim(0.6f, target);
  // The pool was filled with one trail, and a size of still one shows that this trail was taken
  // instead of a new one being made.
  ASSERT_EQ(trails->poolSet.size(), 1u);
  engine::GameObject* trail = trails->poolSet[0].Get();
  ASSERT_TRUE(trail->activeSelf());
  // After one frame the trail has barely left the item, hence the wide tolerance of 0.5.
  RunFrames(1);
  EXPECT_NEAR(trail->transform()->position().x, from.x, 0.5f);

  // Passes the 0.6 s flight, so the trail rests on the target and has switched to its move-out
  // state.
  RunSeconds(0.65);
  EXPECT_NEAR(trail->transform()->position().x, target.x, 1e-4f);
  EXPECT_NEAR(trail->transform()->position().y, target.y, 1e-4f);
  EXPECT_TRUE(trail->GetComponent<engine::Animator>()->IsInState(MotionVfxPool::kMoveOutState));
  // The trail stays out well beyond the 0.5 s of the move-out state: it is still active about 2.05
  // s after launch and back in the pool by about 2.2 s.
  RunSeconds(1.4);
  EXPECT_TRUE(trail->activeSelf());
  RunSeconds(0.15);
  EXPECT_FALSE(trail->activeSelf());
}

TEST_F(GameUseItemPopTest, ZeroMaskLeavesAtOnceAndNoMapStays) {
  ASSERT_TRUE(popups->ShowPop("game use prop", Boosters(PropType::Null)));
  // No time has run yet, so a Null mask must start play within the ShowPop call itself.
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  RunSeconds(0.2);
  EXPECT_FALSE(Showing("game use prop"));

  _ApplicationModel::SetCurrGameState(GameState::Null);
  ASSERT_TRUE(popups->ShowPop("game use prop"));
  // Longer than the latest exit of 2.6 s. Without a map the popup neither shows items nor leaves
  // nor touches the game state, unlike with a Null mask.
  RunSeconds(3.0);
  EXPECT_TRUE(Showing("game use prop"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Active(i)) << i;
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Null);
}

// --- The game window's booster step ---

TEST(PrepPropCountsTest, BoostersBothChosenAndGrantedByTheStreakCountTwice) {
  struct Case {
    PropType chosen;
    int winStreak;
    std::optional<std::array<int, 3>> counts;
  };
  // Counts are in the order Pixie, Thunder, Copter. Copter chosen with a streak of 2, which grants
  // Pixie and Copter, overlaps in Copter alone and gives 1, 1, 2: a booster outside the overlap
  // counts 1, even Thunder, which is in neither mask. When the masks share nothing there is no
  // value.
  const Case cases[] = {
      {PropType::Copter, 2, std::array<int, 3>{1, 1, 2}},
      {PropType::Thunder, 4, std::array<int, 3>{1, 2, 1}},
      {kAll, 3, std::array<int, 3>{2, 2, 2}},
      {PropType::Thunder, 1, std::nullopt},
      {PropType::Null, 3, std::nullopt},
      {PropType::Copter, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(_GameWindow::PrepPropCounts(c.chosen, _GameWindow::WinStreakMask(c.winStreak)), c.counts)
        << static_cast<int>(c.chosen) << ", streak " << c.winStreak;
  }
}

// Reaches the popup through the game window, so the tests cover who sets Playing: the chain after
// a level start, the popup itself after a revive.
class PropUseChainTest : public GameUseItemPopTest {
 protected:
  // Opens the level with the chosen boosters and a win streak, then presses the banner's Play.
  void OpenWith(PropType chosen, int winStreak) {
    _ApplicationModel::SetLevelID(30);  // past the win streak's unlock
    _ApplicationModel::SetWinStreak(winStreak);
    _ApplicationModel::SetLevelID(5);
    ParamMapPtr parameter = MakeParams();
    parameter->Add("prep_prop_mask", chosen);
    windows->ShowWindow("game window", parameter);
    RunSeconds(1.5);
    // Drops the lines logged while the level opened, so that a later match belongs to the chain
    // after Play.
    lines.clear();
    ASSERT_TRUE(banner->playBtn->Press());
    // Until the banner has gone and the chain has reached its booster step.
    for (int frame = 0; frame < 60 && !Showing("game use prop") && !Logged("operation check"); ++frame) {
      RunFrames(1);
    }
  }

  int ItemsShown() const {
    int shown = 0;
    for (std::size_t i = 0; i < 3; ++i) shown += Active(i) ? 1 : 0;
    return shown;
  }
};

TEST_F(PropUseChainTest, BoostersOfBothMasksShowAndTheChainGoesOnAtTheExit) {
  // The streak of 2 grants Pixie and Copter. Together with the chosen Copter that makes two items,
  // not three.
  OpenWith(PropType::Copter, 2);
  EXPECT_TRUE(Showing("game use prop"));
  // With this flag set the popup leaves the game state to the chain, which still has the guide
  // step to run before Playing.
  EXPECT_TRUE(pop->dismissCheck());
  // Both masks are already spent while the popup is showing, so these boosters cannot be handed
  // out again.
  EXPECT_EQ(window->prepPropMask(), PropType::Null);
  EXPECT_EQ(window->winStreakPropMask(), PropType::Null);
  // Past the second item's 0.4 s and well before the exit at 2.3 s.
  RunSeconds(0.45);
  EXPECT_EQ(ItemsShown(), 2);
  EXPECT_EQ(displays[0]->currPropType(), PropType::Pixie);
  EXPECT_EQ(displays[1]->currPropType(), PropType::Copter);
  EXPECT_FALSE(Logged("operation check"));
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);

  // Reaches 2.25 s, 0.05 s before the exit for two boosters.
  RunSeconds(1.8);
  EXPECT_TRUE(Showing("game use prop"));
  RunSeconds(0.1);
  EXPECT_FALSE(Showing("game use prop"));
  // The exit hands on to the booster introduction and the operation guide.
  EXPECT_TRUE(Logged("operation check"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

TEST_F(PropUseChainTest, NoBoosterSkipsThePopup) {
  OpenWith(PropType::Null, 0);
  EXPECT_FALSE(Showing("game use prop"));
  EXPECT_TRUE(Logged("operation check"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

TEST_F(PropUseChainTest, ReviveWithBoostersPlaysOnlyAtThePopupsExit) {
  OpenWith(PropType::Null, 0);
  _ApplicationModel::SetCurrGameState(GameState::Fail);
  // The level start has already logged the guide step, which would spoil the check at the end.
  lines.clear();
  window->GameRevive(5, PropType::Pixie | PropType::Copter);
  EXPECT_TRUE(Showing("game use prop"));
  // On a revive the flag is off, so the popup sets Playing by itself at its exit and no chain step
  // follows.
  EXPECT_FALSE(pop->dismissCheck());
  RunSeconds(2.25);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  RunSeconds(0.1);
  EXPECT_FALSE(Showing("game use prop"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  // No guide step follows a revive.
  EXPECT_FALSE(Logged("operation check"));
}

} // namespace
} // namespace Test_Version::testing
