/*
 * Drives the bubble guide popup in two ways: through a level start, from the banner's play button
 * to the Playing state, and directly through ShowPop. The fixture builds two guides on one
 * animator controller, so they share the intro clip and the event at its end that closes them. The
 * tests step frames by hand and judge by what is showing, the logged lines, the recorded sounds
 * and the game state. The last test runs on the plain scene instead, where the level start must
 * get by without its guide.
 */
#include "game/screens/guides/bubble_guide_pop.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/object.hpp"
#include "engine/time/time.hpp"
#include "game/data/constants/game_constants.hpp"
#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr float kIntroSeconds = 2.0f;

// Counts over the whole recording, so a test can tell one sound from two. The space that ends the
// prefix keeps out clips whose names merely begin with new_bubble.
int NewBubbleSounds() {
  int count = 0;
  for (const std::string& call : engine::Audio::recorder().calls()) {
    if (call.starts_with("play new_bubble ")) ++count;
  }
  return count;
}

ParamMapPtr GuideType(BubbleGuideType type) {
  ParamMapPtr parameter = MakeParams();
  // The enum value itself is stored, not its number; a test below shows that an int under the same
  // key is not taken as a type.
  parameter->Add(_GameConstants::PARAMS_KEY_BUBBLE_GUIDE_TYPE, type);
  return parameter;
}

// The screens with "bubble guide pop" and a second instance sharing its controller.
class BubbleGuidePopTest : public ScreensSceneTest {
 protected:
  void AddPopups(engine::Transform* parent) override {
    auto controller = std::make_shared<engine::AnimatorController>();
    // The clip does not loop and runs 2 s. It goes on before either guide is made, so both find it
    // through the same controller.
    controller->AddState(_BubbleGuidePop::kIntroClip, kIntroSeconds, false);
    guide = MakeGuide("bubble guide pop", parent, controller);
    twin = MakeGuide("bubble guide twin", parent, controller);
  }

  // Fills the popup's fields after adding the component, so they are still unset at the moment it
  // is added. The animator and its controller are in place before that.
  static _BubbleGuidePop* MakeGuide(const std::string& name, engine::Transform* parent,
                                    const std::shared_ptr<engine::AnimatorController>& controller) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* pop = object->AddComponent<_BubbleGuidePop>();
    pop->popStates = animator;
    pop->bubbleIcon = engine::GameObject::CreateUI("icon", panel->transform())->AddComponent<engine::Image>();
    pop->bubbleNameTex = engine::GameObject::CreateUI("name", panel->transform())->AddComponent<engine::Text>();
    // Index 0 holds "Sprites/Guide 1" and index 15 holds "Sprites/Guide 16", so the number in an
    // expected sprite is its list index plus one.
    for (int i = 1; i <= 16; ++i) pop->bubbleSprites.push_back("Sprites/Guide " + std::to_string(i));
    return pop;
  }

  // Play on the banner and its dismiss animation.
  void PressPlay() {
    // A failed assertion here leaves only this helper; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(0.5);
  }

  _BubbleGuidePop* guide = nullptr;
  _BubbleGuidePop* twin = nullptr;
};

TEST_F(BubbleGuidePopTest, TheBombLevelIntroducesTheBombThenClosesAtTheIntrosEndAndPlays) {
  // Stays at -1 until the popup's shown callback stores the frame, which the later waits and the
  // sound delay are measured from.
  std::int64_t shownFrame = -1;
  engine::ScopedConnection shown = PopupManager::onPopShown().Add([&shownFrame](const std::string& name) {
    if (name == "bubble guide pop") shownFrame = engine::Time::frameCount();
  });
  _ApplicationModel::SetLevelID(8);
  OpenLevel();
  ASSERT_TRUE(banner->playBtn->Press());
  // The wait below gives up after 60 frames, so a guide that fails to appear ends in a failed
  // assertion and not in an endless loop.
  const std::int64_t pressedFrame = engine::Time::frameCount();
  while (shownFrame < 0 && engine::Time::frameCount() < pressedFrame + 60) RunFrames(1);
  ASSERT_TRUE(Showing("bubble guide pop"));
  EXPECT_TRUE(Logged("here!!!!! bomb"));
  EXPECT_TRUE(Logged("popshow"));
  EXPECT_EQ(guide->bubbleNameTex->text(), "Bomb");
  EXPECT_EQ(guide->bubbleIcon->sprite(), "Sprites/Guide 1");
  EXPECT_TRUE(guide->canvasGroup->interactable()) << "shown at once";

  // "new_bubble" 15 frames after the show.
  while (NewBubbleSounds() == 0 && engine::Time::frameCount() < shownFrame + 30) RunFrames(1);
  // The wait stops at 30 frames, so a missing sound leaves a difference of 30 and fails here just
  // as an early or late one does.
  EXPECT_EQ(engine::Time::frameCount() - shownFrame, _BubbleGuidePop::kSoundDelayFrames);

  // It closes itself when the intro ends; only then does the chain go on.
  RunSeconds(kIntroSeconds - 0.35);
  EXPECT_TRUE(Showing("bubble guide pop"));
  EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
  // 1.65 s and 0.35 s make up the full 2 s, and the frames spent waiting for the sound carry the
  // popup past the end of its intro.
  RunSeconds(0.35);
  EXPECT_FALSE(Showing("bubble guide pop"));
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  EXPECT_TRUE(Logged("operation check"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  // Still one after closing: a single show gives a single sound.
  EXPECT_EQ(NewBubbleSounds(), 1);
}

TEST_F(BubbleGuidePopTest, TheTypeSetsNameAndSpriteAndAMissingOneKeepsTheLastShows) {
  struct Case {
    const char* what;
    ParamMapPtr parameter;
    const char* name;
    const char* sprite;
  };
  ParamMapPtr mistyped = MakeParams();
  mistyped->Add(_GameConstants::PARAMS_KEY_BUBBLE_GUIDE_TYPE, 9);
  // The rows run in order on the same guide. The last three expect what the "two colors" row left
  // behind, so moving a row changes what they should see.
  const std::vector<Case> cases{
      {"elf", GuideType(BubbleGuideType::pixie), "Elf", "Sprites/Guide 2"},
      {"vine", GuideType(BubbleGuideType::vineState), "Vine", "Sprites/Guide 16"},
      {"two colors", GuideType(BubbleGuideType::bicolor), "Two-color Bubble", "Sprites/Guide 12"},
      {"no map", nullptr, "Two-color Bubble", "Sprites/Guide 12"},
      {"a number, not a type", mistyped, "Two-color Bubble", "Sprites/Guide 12"},
      {"a type without a guide", GuideType(BubbleGuideType::waterState), "Two-color Bubble", "Sprites/Guide 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The popup shows even with a null map or an unusable type; only its name and picture stay as
    // they were.
    ASSERT_TRUE(popups->ShowPop("bubble guide pop", c.parameter));
    EXPECT_EQ(guide->bubbleNameTex->text(), c.name);
    EXPECT_EQ(guide->bubbleIcon->sprite(), c.sprite);
    // Over the main window it still closes by itself, with no chain to hand on to.
    RunSeconds(kIntroSeconds + 0.2);
    EXPECT_FALSE(Showing("bubble guide pop"));
  }
  EXPECT_FALSE(Logged("operation check"));
}

TEST_F(BubbleGuidePopTest, InstancesSharingTheControllerAllCloseOnTheOneEvent) {
  // Asked of the class and not of an instance. Two guides were built on the shared clip, yet the
  // clip must hold a single event, or the close would be reported twice per play.
  EXPECT_TRUE(_BubbleGuidePop::isSetAnimEvent());
  const engine::AnimationClip* clip = guide->popStates->runtimeAnimatorController()->FindClip(_BubbleGuidePop::kIntroClip);
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_FLOAT_EQ(clip->events[0].time, kIntroSeconds);

  // The twin added nothing itself; each is closed by the event reaching its own object.
  ASSERT_TRUE(popups->ShowPop("bubble guide twin", GuideType(BubbleGuideType::stone)));
  RunSeconds(1.0);
  ASSERT_TRUE(popups->ShowPop("bubble guide pop", GuideType(BubbleGuideType::cobweb)));
  // The twin is now 2.2 s into its intro, past the end, while the guide, started 1 s later, is at
  // 1.2 s and must stay open.
  RunSeconds(kIntroSeconds - 1.0 + 0.2);
  EXPECT_FALSE(Showing("bubble guide twin"));
  EXPECT_TRUE(Showing("bubble guide pop"));
  RunSeconds(1.0);
  EXPECT_FALSE(Showing("bubble guide pop"));

  // Shown again, it plays its intro from the start.
  ASSERT_TRUE(popups->ShowPop("bubble guide pop", GuideType(BubbleGuideType::cobweb)));
  // 1.7 s into the second show it must still be open, and at 2.2 s closed. An intro resumed from
  // where the first one ended would close too soon.
  RunSeconds(kIntroSeconds - 0.3);
  EXPECT_TRUE(Showing("bubble guide pop"));
  RunSeconds(0.5);
  EXPECT_FALSE(Showing("bubble guide pop"));
}

TEST_F(BubbleGuidePopTest, AGuideThatCannotShowIsSkippedWithAnErrorLine) {
  engine::Object::Destroy(guide->gameObject());
  RunFrames(1);
  _ApplicationModel::SetLevelID(8);
  OpenLevel();
  PressPlay();
  // This line is for a guide that is registered but whose object is gone; one that was not
  // registered gets a different line, checked in the next test.
  EXPECT_TRUE(Logged("popup bubble guide pop did not show; the level starts without it"));
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
}

// The plain screens: no guide popup is registered.
TEST_F(ScreensSceneTest, AGuideMissingFromThePopupsIsSkippedWithAnErrorLine) {
  struct Case {
    int levelId;
    const char* popup;
  };
  for (const Case& c : {Case{8, "bubble guide pop"}, Case{6, "resuce mode guide pop"}, Case{12, "soar mode guide pop"},
                        Case{19, "boss mode guide A pop"}, Case{59, "boss mode guide B pop"}}) {
    SCOPED_TRACE(c.levelId);
    _ApplicationModel::SetLevelID(c.levelId);
    // The round before ended in Playing. Without this reset the state check below could pass
    // although the level had not started.
    _ApplicationModel::SetCurrGameState(GameState::Null);
    OpenLevel();
    ASSERT_TRUE(banner->playBtn->Press());
    RunSeconds(0.5);
    // The popup names differ from row to row, so a line logged in an earlier round cannot satisfy
    // this check.
    EXPECT_TRUE(Logged(std::string("popup ") + c.popup + " is not registered; the level starts without it"));
    EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
    windows->ShowWindow("main window");
  }
}

} // namespace
} // namespace Test_Version::testing
