/*
 * Lays out four popups under one parent: pause, home settings, the quit question and the win
 * streak question. Each builder makes a modal panel, adds the popup's component to the panel's
 * parent, which is the popup object itself, and stores the buttons, texts and pictures it lays out
 * in that component's fields. The pause and home popups share one row of three toggles. Nothing
 * here reacts to a press; the components only receive the widgets, sprite names and version text
 * they work with.
 */
#include "app/scenes/setting_screens.hpp"

#include <string>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/settings/game_pause_pop.hpp"
#include "game/screens/settings/game_quit_pop.hpp"
#include "game/screens/settings/home_setting_pop.hpp"
#include "game/screens/settings/setting_pop_base.hpp"
#include "game/screens/settings/stop_win_streak_pop.hpp"

namespace app {
namespace {

using Test_Version::_UIConstants;
using engine::Transform;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kBottom;
using skin::kCentre;
using skin::kTop;

constexpr Vector2 kPanelSize{900.0f, 1020.0f};
constexpr Vector2 kQuestionSize{900.0f, 900.0f};
constexpr Vector2 kWideButton{360.0f, 130.0f};
constexpr float kToggleSize = 200.0f;
// Distance between neighbouring toggle centres: 260 less the 200 of a button leaves 60 between
// them, and the row of three spans 720 of the panel's 900. It is also the caption's width, so
// captions meet but do not overlap.
constexpr float kToggleGap = 260.0f;
// Negative because the row hangs from the panel's top edge.
constexpr float kToggleRowY = -330.0f;

const std::string kIcons = "Sprites/Settings/";

// A round setting button: its child "icon" shows the setting, its caption sits below it.
engine::Button* Toggle(const std::string& name, Transform* panel, float x, const std::string& caption) {
  // A plain button draws no face and ignores its caption, so what the player sees is the icon and
  // the separate caption text.
  engine::Button* button = skin::MakeButton(name, panel, "", ButtonStyle::Plain, kTop, {x, kToggleRowY},
                                            {kToggleSize, kToggleSize});
  engine::Image* icon = ui::Panel("icon", button->transform(), {1.0f, 1.0f, 1.0f, 1.0f});
  // The icon covers the whole button, so it must leave touches to the button's own image beneath
  // it.
  icon->SetRaycastTarget(false);
  ui::Stretch(icon->gameObject());
  skin::TextAt("caption", panel, caption, skin::kSmall, kTop, {x, kToggleRowY - 140.0f}, {kToggleGap, 50.0f},
               skin::kTextDim);
  return button;
}

// Takes the base type so that both popups with toggles can use it. Call it once per popup: the
// sprite names are appended, and a second call would leave six in each list.
void PlaceToggles(Test_Version::_SettingPopBase* pop, Transform* panel) {
  pop->musicBtn = Toggle("music button", panel, -kToggleGap, "Music");
  pop->soundBtn = Toggle("sound button", panel, 0.0f, "Sound");
  pop->vibrationBtn = Toggle("vibration button", panel, kToggleGap, "Vibration");
  // In triggerType order: music, sound, vibration.
  for (const char* setting : {"music", "sound", "vibration"}) {
    // The two lists run in step, one entry per setting: entry 0 is "Sprites/Settings/music on" in
    // one and "Sprites/Settings/music off" in the other.
    pop->onStates.push_back(kIcons + setting + " on");
    pop->offStates.push_back(kIcons + setting + " off");
  }
}

void PlacePause(Transform* popups) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_GAME_PAUSE, popups, kPanelSize, "Paused");
  // ModalPanel returns the inner panel, so the popup's full-screen object, where the component
  // belongs, is one step up.
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GamePausePop>();
  PlaceToggles(pop, panel);
  pop->closeBtn = skin::MakeButton("close button", panel, "Resume", ButtonStyle::Primary, kBottom, {0.0f, 260.0f},
                                   {420.0f, 140.0f});
  pop->quitBtn = skin::MakeButton("quit button", panel, "Quit", ButtonStyle::Secondary, kBottom, {0.0f, 95.0f},
                                  kWideButton);
  // The popup hides it: a pause offers no retry.
  pop->retryBtn = skin::MakeButton("retry button", panel, "Retry", ButtonStyle::Secondary, kBottom, {0.0f, 95.0f},
                                   kWideButton);
}

void PlaceHomeSettings(Transform* popups, const std::string& version) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_HOME_SETTING, popups, kPanelSize, "Settings");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_HomeSettingPop>();
  PlaceToggles(pop, panel);
  pop->contactBtn = skin::MakeButton("contact button", panel, "Contact Us", ButtonStyle::Secondary, kBottom,
                                     {0.0f, 330.0f}, {420.0f, 130.0f});
  pop->closeBtn = skin::MakeButton("close button", panel, "Close", ButtonStyle::Primary, kBottom, {0.0f, 170.0f},
                                   {420.0f, 130.0f});
  // The text starts empty; the component gets it together with the bare version string.
  pop->versionTex = skin::TextAt("version", panel, "", skin::kSmall, kBottom, {0.0f, 55.0f}, {800.0f, 50.0f},
                                 skin::kTextDim);
  pop->appVersion = version;
}

// A narrow dark bar turned by the angle: a piece of the crack across the breaking heart.
void Crack(Transform* heart, Vector2 at, float degrees) {
  engine::Image* piece = ui::Panel("crack", heart, skin::kBackdrop);
  piece->SetRaycastTarget(false);
  ui::Place(piece->gameObject(), kCentre, at, {12.0f, 70.0f});
  piece->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void PlaceQuit(Transform* popups) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_GAME_QUIT, popups, kQuestionSize, "Quit Level?");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GameQuitPop>();

  engine::Image* broken = skin::HeartIcon("heart break", panel, kTop, {0.0f, -300.0f}, 220.0f);
  // Opposite tilts make the crack zigzag. The pieces' centres are 60 apart in height and a 70 long
  // bar tilted by 25 degrees is about 63 tall, so no level gap shows between them.
  Crack(broken->transform(), {-8.0f, 40.0f}, -25.0f);
  Crack(broken->transform(), {8.0f, -20.0f}, 25.0f);
  // A child of the heart, so it appears and disappears with it. The heart is about 201 high, so
  // text centred 170 below its middle clears its tip.
  skin::TextAt("text", broken->transform(), "You will lose a life!", skin::kBody, kCentre, {0.0f, -170.0f},
               {820.0f, 70.0f});
  broken->gameObject()->SetActive(false);
  pop->heartBreak = broken->gameObject();

  // Takes the same spot as the broken heart. Both start switched off and go to the component as
  // whole objects, so only one of them should be on at a time.
  engine::Image* unlimited = skin::HeartIcon("heart mobius", panel, kTop, {0.0f, -300.0f}, 220.0f,
                                             skin::kHeartUnlimited);
  skin::TextAt("sign", unlimited->transform(), "\u221E", skin::kTitle, kCentre, {0.0f, 8.0f}, {200.0f, 180.0f});
  skin::TextAt("text", unlimited->transform(), "Your lives are unlimited.", skin::kBody, kCentre, {0.0f, -170.0f},
               {820.0f, 70.0f});
  unlimited->gameObject()->SetActive(false);
  pop->heartMobius = unlimited->gameObject();

  // Closing this popup means staying in the level, so the close button gets the primary look and
  // the larger size.
  pop->closeBtn = skin::MakeButton("close button", panel, "Keep Playing", ButtonStyle::Primary, kBottom,
                                   {0.0f, 250.0f}, {440.0f, 140.0f});
  pop->quitBtn = skin::MakeButton("quit button", panel, "Quit", ButtonStyle::Secondary, kBottom, {0.0f, 90.0f},
                                  kWideButton);
}

void PlaceStopWinStreak(Transform* popups) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_STOP_WIN_STREAK, popups, kQuestionSize, "Lose Your Streak?");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_StopWinStreakPop>();
  engine::Image* box = skin::InsetBox("warning", panel, kTop, {0.0f, -320.0f}, {780.0f, 240.0f});
  skin::TextAt("text", box->transform(), "Leaving now ends your win streak and the free boosters it brings.",
               skin::kBody, kCentre, {0.0f, 0.0f}, {720.0f, 200.0f});
  pop->closeBtn = skin::MakeButton("close button", panel, "Keep Playing", ButtonStyle::Primary, kBottom,
                                   {0.0f, 250.0f}, {440.0f, 140.0f});
  pop->quitBtn = skin::MakeButton("quit button", panel, "Quit", ButtonStyle::Secondary, kBottom, {0.0f, 90.0f},
                                  kWideButton);
}

} // namespace

// Every call builds new objects, so a second call on the same parent would leave two popups under
// each name.
void PlaceSettingScreens(Transform* popups, const std::string& version) {
  PlacePause(popups);
  PlaceHomeSettings(popups, version);
  PlaceQuit(popups);
  PlaceStopWinStreak(popups);
}

} // namespace app
