/*
 * Exercises a popup that slides in, stays for a second and closes itself, then either opens a
 * named next popup with a booster mask or starts play. The fixture adds that banner and a
 * recording popup to the shared screens scene. One table drives every case through the same two
 * objects, so each round resets the game state and compares show counts with the value taken just
 * before.
 */
#include "game/screens/guides/game_target_banner.hpp"

#include <gtest/gtest.h>

#include <string>

#include "framework/popups/popup_extensions.hpp"
#include "game/data/constants/game_constants.hpp"
#include "tests/game/screens/screens_scene.hpp"

namespace Test_Version::testing {
namespace {

// Records the boosters it is opened with.
class NextPop final : public UIPopBase {
 public:
  void beforeShow(const ParamMapPtr& parameter) override {
    ++shows;
    // Rainbow is a mask that no case expects, so a missing map or key fails the comparison instead
    // of passing for Null.
    mask = parameter ? parameter->GetOr<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, PropType::Rainbow)
                     : PropType::Rainbow;
  }
  int shows = 0;
  PropType mask = PropType::Rainbow;
};

class GameTargetBannerTest : public ScreensSceneTest {
 protected:
  void AddPopups(engine::Transform* parent) override {
    engine::GameObject* object = engine::GameObject::CreateUI("target banner", parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject::CreateUI("panel", object->transform());
    targetBanner = object->AddComponent<_GameTargetBanner>();

    engine::GameObject* next = engine::GameObject::CreateUI("next pop", parent);
    next->AddComponent<engine::CanvasGroup>();
    engine::GameObject::CreateUI("panel", next->transform());
    nextPop = next->AddComponent<NextPop>();
  }

  static ParamMapPtr Params(const char* name, const PropType* mask) {
    ParamMapPtr parameter = MakeParams();
    if (name != nullptr) parameter->Add(_GameConstants::PARAMS_KEY_NEXT_POP_NAME, std::string(name));
    if (mask != nullptr) parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, *mask);
    return parameter;
  }
  // The key is present but holds an int, and the case built from it expects the same outcome as
  // having no name.
  static ParamMapPtr NameAsNumber() {
    ParamMapPtr parameter = MakeParams();
    parameter->Add(_GameConstants::PARAMS_KEY_NEXT_POP_NAME, 7);
    return parameter;
  }

  _GameTargetBanner* targetBanner = nullptr;
  NextPop* nextPop = nullptr;
};

TEST_F(GameTargetBannerTest, ClosesASecondAfterItShowsAndOpensTheNamedPopupWithItsBoosters) {
  struct Case {
    const char* what;
    ParamMapPtr parameter;
    bool opensNext;
    PropType handedOn;
  };
  const PropType two = PropType::Pixie | PropType::Copter;
  const PropType none = PropType::Null;
  const PropType thunder = PropType::Thunder;
  // An absent mask and a Null mask differ: with a name, the absent one still opens the next popup
  // and hands on Null, while an explicit Null goes straight to play.
  const Case cases[] = {
      {"a name, no mask", Params("next pop", nullptr), true, PropType::Null},
      {"a name and boosters", Params("next pop", &two), true, two},
      {"a name and no boosters", Params("next pop", &none), false, PropType::Null},
      {"no name", Params(nullptr, &thunder), false, PropType::Null},
      {"a name that is not a string", NameAsNumber(), false, PropType::Null},
      {"no map", nullptr, false, PropType::Null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _ApplicationModel::SetCurrGameState(GameState::Null);
    const int shows = nextPop->shows;
    ASSERT_TRUE(popups->ShowPop("target banner", c.parameter));
    // Stops at 1.2 s, just short of the close at 0.3 + 1.0 = 1.3 s. The next 0.5 s reaches 1.7 s,
    // which leaves 0.4 s for the closing animation.
    RunSeconds(0.3 + 0.9);
    EXPECT_TRUE(Showing("target banner")) << "slid in, then a second on screen";
    RunSeconds(0.2 + 0.3);
    EXPECT_FALSE(Showing("target banner"));
    // The stored name and mask must be gone after the close, or a later show without parameters
    // could reuse them.
    EXPECT_FALSE(targetBanner->nextPopName().has_value());
    EXPECT_EQ(targetBanner->prepPropMask(), PropType::Null);
    if (c.opensNext) {
      EXPECT_EQ(nextPop->shows, shows + 1);
      EXPECT_TRUE(Showing("next pop"));
      EXPECT_EQ(PopupExtensions::PopCacheHistoryName(popups), "next pop");
      EXPECT_EQ(nextPop->mask, c.handedOn);
      EXPECT_NE(_ApplicationModel::CurrGameState(), GameState::Playing);
      // Both popups serve the next case too, so the opened one has to be closed first.
      PopupExtensions::DismissAllPopClearCache(popups);
      RunSeconds(0.3);
    } else {
      EXPECT_EQ(nextPop->shows, shows);
      EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
    }
  }
}

} // namespace
} // namespace Test_Version::testing
