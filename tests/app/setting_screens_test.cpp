// The pause button and the settings and quit popups as the game's scene builder lays them out:
// every button where its path says and a touch finds it, icons that are drawn, the version.

#include "app/scenes/setting_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/screens_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Press = engine::Button::PressResult;
using Test_Version::_ApplicationModel;
using Test_Version::GameState;

// Lays the scene out at the reference size of 1080 by 1920, so one layout unit is one pixel and
// rects can be used as touch points unscaled. The helpers find objects by path and measure or
// touch them there.
class SettingScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The icon test later looks these sprites up by name with SpriteLook::Named.
    RegisterSpriteLooks();
    engine::Screen::SetSize(1080, 1920);
    engine::SceneManager::RegisterScene("screens", [] { PlaceScreens(); });
    engine::SceneManager::LoadScene("screens");
    RunFrames(1);
    popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
  }

  // The part before the first slash is searched for among all objects, and the rest is followed
  // down from there: "windows/game window/top bar" finds "windows", then "game window/top bar".
  // The path needs at least one slash. A missing root or child gives null.
  static engine::Transform* At(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    return root != nullptr ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
  }

  static engine::Rect ScreenRect(const std::string& path) {
    engine::Transform* t = At(path);
    // A missing object fails the test here but still returns an empty rect, so the remaining
    // checks run. An object without a RectTransform gives the empty rect with no failure.
    EXPECT_NE(t, nullptr) << path;
    auto* rect = t != nullptr ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
    return rect != nullptr ? engine::UILayout::ScreenRect(rect) : engine::Rect{};
  }

  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rects that merely share an edge do not overlap: x 0 to 10 and
    // x 10 to 20 are clear of each other.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  // The button a touch at the middle of this object reaches, by its name.
  static std::string TouchedButton(const std::string& path) {
    const engine::Rect r = ScreenRect(path);
    engine::GameObject* hit = engine::EventSystem::Raycast({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    // The ray may hit an icon or label inside the button, so the search climbs to the nearest
    // object that has a Button. Nothing hit, or no button above the hit, gives an empty string.
    for (engine::Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
      if (t->GetComponent<engine::Button>() != nullptr) return t->gameObject()->name();
    }
    return "";
  }

  // Opens the popup through the cache and runs half a second of frames before anything in it is
  // measured or pressed.
  void Show(const std::string& popup) {
    PopupExtensions::ShowPopWithCache(popups, popup);
    RunSeconds(0.5);
  }

  PopupManager* popups = nullptr;
};

TEST_F(SettingScreensTest, ThePauseButtonSitsInTheTopBarClearOfTheLevelAndTheGoal) {
  WindowManger::Instance()->ShowWindow("game window");
  RunFrames(1);
  const std::string bar = "windows/game window/top bar";
  const engine::Rect pause = ScreenRect(bar + "/pause button");
  const engine::Rect top = ScreenRect(bar);
  // These four checks keep the whole button within the bar; touching the bar's edge is allowed.
  EXPECT_GE(pause.x, top.x);
  EXPECT_LE(pause.x + pause.width, top.x + top.width);
  EXPECT_GE(pause.y, top.y);
  EXPECT_LE(pause.y + pause.height, top.y + top.height);
  EXPECT_FALSE(Overlap(pause, ScreenRect(bar + "/level id")));
  for (const char* page : {"classic page", "rescue page", "soar page", "boss page"}) {
    SCOPED_TRACE(page);
    for (const char* part : {"/caption", "/target count"}) {
      // Asked for first because ScreenRect would report a missing object as a failure.
      engine::Transform* t = At(bar + "/pages/" + page + part);
      if (t == nullptr) continue;  // the boss page shows its bar instead
      EXPECT_FALSE(Overlap(pause, ScreenRect(bar + "/pages/" + page + part))) << part;
    }
  }
  EXPECT_EQ(TouchedButton(bar + "/pause button"), "pause button");

  // Pressed in play it opens the pause; outside play it does nothing.
  _ApplicationModel::SetCurrGameState(GameState::Fail);
  // Pressed says only that the button took the press. Whether it had any effect shows in the popup
  // count below, which stays 0 in the Fail state.
  EXPECT_EQ(engine::Button::PressPath(bar + "/pause button"), Press::Pressed);
  RunSeconds(0.5);
  EXPECT_EQ(popups->CurrShowCount(), 0);
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  EXPECT_EQ(engine::Button::PressPath(bar + "/pause button"), Press::Pressed);
  RunSeconds(0.5);
  // Comparing the whole list also rules out a second popup left in the cache by the earlier press.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"game pause pop"});
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Pause);
}

TEST_F(SettingScreensTest, EveryButtonIsWhereItsPathSaysAndATouchReachesIt) {
  struct Case {
    const char* popup;
    std::vector<std::string> buttons;
  };
  const std::vector<std::string> toggles = {"music button", "sound button", "vibration button"};
  const Case cases[] = {
      {"game pause pop", {"music button", "sound button", "vibration button", "close button", "quit button"}},
      {"home setting pop", {"music button", "sound button", "vibration button", "close button", "contact button"}},
      {"game quit pop", {"close button", "quit button"}},
      {"stop win streak pop", {"close button", "quit button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    Show(c.popup);
    for (const std::string& button : c.buttons) {
      const std::string path = std::string("popups/") + c.popup + "/panel/" + button;
      // Matching names mean that the button lies where its path says and that nothing else catches
      // a touch at its middle.
      EXPECT_EQ(TouchedButton(path), button);
    }
    // A retry button may be absent or present but inactive. The null test comes first, so
    // activeSelf() is asked only of an object that exists.
    EXPECT_EQ(At(std::string("popups/") + c.popup + "/panel/retry button") != nullptr &&
                  At(std::string("popups/") + c.popup + "/panel/retry button")->gameObject()->activeSelf(),
              false);
    // Closed and cleared before the next case, so that this popup cannot cover the next one's
    // buttons or come back from the cache.
    PopupExtensions::DismissAllPopClearCache(popups);
    RunSeconds(0.5);
  }
}

TEST_F(SettingScreensTest, SettingIconsAreDrawnAndTheVersionIsTheExecutablesOwn) {
  // Set before the popup opens, to give one icon of each kind. Vibration is left alone, so its
  // expected "off" look comes from the state the test starts in.
  _ApplicationModel::SetMusicTrigger(true);
  _ApplicationModel::SetSoundTrigger(false);
  Show("home setting pop");
  std::vector<std::string> sprites;
  for (const char* button : {"music button", "sound button", "vibration button"}) {
    engine::Transform* icon = At(std::string("popups/home setting pop/panel/") + button + "/icon");
    ASSERT_NE(icon, nullptr) << button;
    const std::string sprite = icon->GetComponent<engine::Image>()->sprite();
    // The sprite name has to lead to a registered look; a name alone would not show that the icon
    // is drawn.
    EXPECT_NE(engine::SpriteLook::Named(sprite), nullptr) << sprite;
    sprites.push_back(sprite);
  }
  EXPECT_EQ(sprites, (std::vector<std::string>{"Sprites/Settings/music on", "Sprites/Settings/sound off",
                                               "Sprites/Settings/vibration off"}));
  // Pressed, each icon turns to the other drawn look.
  ASSERT_EQ(engine::Button::PressPath("popups/home setting pop/panel/sound button"), Press::Pressed);
  // Sound started off, so one press has to show the "on" sprite on the same icon, with the popup
  // still open.
  EXPECT_EQ(At("popups/home setting pop/panel/sound button/icon")->GetComponent<engine::Image>()->sprite(),
            "Sprites/Settings/sound on");

  engine::Transform* version = At("popups/home setting pop/panel/version");
  ASSERT_NE(version, nullptr);
  // The label and the command line's version text are both compared with Version(), so the two
  // cannot drift apart.
  EXPECT_EQ(version->GetComponent<engine::Text>()->text(), "version " + Version());
  EXPECT_EQ(VersionText(), "bubble-shooter " + Version() + "\n");
}

} // namespace
} // namespace app
