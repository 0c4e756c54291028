/*
 * Builds the pre-level popups and the booster purchase popup in code, and hands the parts to the
 * game's display components through their public fields. Parts that depend on the player's state
 * are left blank or hidden here, for those components to fill in or switch on. The begin and retry
 * popups come from one builder, so they share the same goal, toggles, streak meter and Play
 * button. StreakMeterView alone works per frame: it polls the meter's two animators and turns
 * their states into colors and sizes.
 */
#include "app/scenes/begin_screens.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/begin/game_begin_pop.hpp"
#include "game/screens/begin/prep_prop_item_display.hpp"
#include "game/screens/begin/purchase_item_pop.hpp"
#include "game/screens/begin/win_streak_display.hpp"
#include "game/screens/displays/level_id_display.hpp"
#include "game/screens/masks/prep_prop_guide_mask.hpp"
#include "game/screens/masks/win_streak_guide_mask.hpp"

namespace app {
namespace {

using Test_Version::PropType;
using engine::Transform;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kCentre;

// Positions in the panel are measured from its centre, so x runs to 480 and y to 690 either way.
// The Play button, at y -480 and 150 high, reaches down to -555.
constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 1380.0f;
// The guide masks' holes, from the screen's centre, which is the panel's.
constexpr float kToggleRowY = Test_Version::_PrepPropGuideMask::kY;
constexpr float kMeterY = Test_Version::_WinStreakGuideMask::kY;
constexpr Vector2 kToggleSize{230.0f, 300.0f};
// From centre to centre: toggles 230 wide leave 25 between them, and the outer ones end at 255 +
// 115 = 370, inside the panel's 480.
constexpr float kToggleGap = 255.0f;

engine::GameObject* Child(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  ui::Place(object, kCentre, at, size);
  return object;
}

// Inside a button: boxes that leave its touches to it.
engine::Image* QuietBox(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  engine::Image* box = skin::InsetBox(name, parent, kCentre, at, size);
  box->SetRaycastTarget(false);
  return box;
}

// The whole card is the button, and its own label is empty because each layout carries the
// caption. The locked and unlocked layouts have the same size, lie on top of each other and both
// start hidden, so the toggle shows its content only after one of them is activated.
Test_Version::_PrepPropItemDisplay* MakeToggle(const std::string& name, Transform* row, float x, PropType type,
                                               const std::string& caption) {
  engine::Button* button = skin::MakeButton(name, row, "", ButtonStyle::Plain, kCentre, {x, kToggleRowY}, kToggleSize);
  Transform* root = button->transform();
  auto* toggle = button->gameObject()->AddComponent<Test_Version::_PrepPropItemDisplay>();
  toggle->propType = type;
  toggle->propBtn = button;

  engine::GameObject* locked = QuietBox("locked layout", root, {0, 0}, kToggleSize)->gameObject();
  skin::TextAt("caption", locked->transform(), caption, skin::kSmall, kCentre, {0, 60}, {220, 50}, skin::kTextDim);
  skin::TextAt("lock", locked->transform(), "Locked", skin::kSmall, kCentre, {0, -60}, {220, 50}, skin::kTextDim);
  locked->SetActive(false);
  toggle->lockedLayout = locked;

  engine::GameObject* unlocked = QuietBox("unlocked layout", root, {0, 0}, kToggleSize)->gameObject();
  Transform* face = unlocked->transform();
  skin::TextAt("caption", face, caption, skin::kBody, kCentre, {0, 90}, {220, 60});
  toggle->propCntTex = skin::TextAt("count", face, "", skin::kHeading, kCentre, {0, 0}, {220, 80}, skin::kTextGold);
  engine::Image* plus = ui::Panel("plus", face, skin::kPanelEdge);
  plus->SetRaycastTarget(false);
  // Centred at 80 and 60 wide, the mark ends at 110, just inside the card's half width of 115.
  ui::Place(plus->gameObject(), kCentre, {80, 0}, {60, 60});
  skin::TextAt("mark", plus->transform(), "+", skin::kBody, kCentre, {0, 0}, {60, 60});
  plus->gameObject()->SetActive(false);
  toggle->propPlus = plus;

  // The holder is what gets switched on and off, and the text inside follows it.
  engine::GameObject* timer = Child("timer", face, {0, -60}, {220, 50});
  toggle->timerTex = skin::TextAt("time", timer->transform(), "", skin::kSmall, kCentre, {0, 0}, {220, 50});
  timer->SetActive(false);
  toggle->timer = timer;

  engine::Image* check = ui::Panel("check mark", face, skin::kTextGold);
  check->SetRaycastTarget(false);
  // Covers y -140 to -90: below the timer, which ends at -85, and above the card's lower edge at
  // -150.
  ui::Place(check->gameObject(), kCentre, {0, -115}, {200, 50});
  engine::Text* checkText = skin::TextAt("label", check->transform(), "Selected", skin::kSmall, kCentre, {0, 0},
                                         {200, 50}, skin::kBackdrop);
  // The strip and its label are handed over separately, and both stay active here, unlike the plus
  // and the timer. Only the hidden layout around them keeps them off the screen at first.
  toggle->checkMarks = {check, checkText};
  unlocked->SetActive(false);
  toggle->unlockedLayout = unlocked;
  return toggle;
}

// The idle states stand for a streak of 0 to 3, and each transition names the idle it ends in: 1t2
// goes on to 2. Rises climb one step at a time, while every fall goes straight to 0.
// StreakMeterView finds the states by these exact names, so a name changed here must change in its
// tables too.
engine::AnimatorController ProgressStates() {
  engine::AnimatorController controller;
  controller.name = "win streak progress";
  for (const char* idle : {"drelwynG_0", "drelwynG_1", "drelwynG_2", "drelwynG_3"}) controller.AddState(idle, 1.0f, true);
  controller.AddState("drelwynG_0t1", 0.5f, false).nextState = "drelwynG_1";
  controller.AddState("drelwynG_1t2", 0.5f, false).nextState = "drelwynG_2";
  controller.AddState("drelwynG_2t3", 0.5f, false).nextState = "drelwynG_3";
  controller.AddState("drelwynG_1t0", 0.5f, false).nextState = "drelwynG_0";
  controller.AddState("drelwynG_2t0", 0.5f, false).nextState = "drelwynG_0";
  controller.AddState("drelwynG_3t0", 0.5f, false).nextState = "drelwynG_0";
  return controller;
}

// Blink and sad both lead back to idle. The view tests for sad alone, so idle and blink give the
// same face.
engine::AnimatorController CharacterStates() {
  engine::AnimatorController controller;
  controller.name = "win streak character";
  controller.AddState("drelwyn_idle", 1.0f, true);
  controller.AddState("drelwyn_blink", 0.6f, false).nextState = "drelwyn_idle";
  controller.AddState("drelwyn_sad", 1.0f, false).nextState = "drelwyn_idle";
  return controller;
}

// Draws the meter's animator states, which have no pictures of their own: three pips lit up
// to the streak (the one being won glows larger while it rises) and the character's mood.
class StreakMeterView final : public engine::Component {
 public:
  // Each reference may be empty. Without the progress animator Update does nothing, without the
  // character animator the mood counts as not sad, and an empty pip or face is skipped.
  engine::Ref<engine::Animator> progress;
  engine::Ref<engine::Animator> character;
  std::array<engine::Ref<engine::Image>, 3> pips;
  engine::Ref<engine::Image> face;

 protected:
  void Update() override {
    engine::Animator* states = progress.Get();
    if (states == nullptr) return;
    // What is drawn if no known state is playing: no pip lit and none enlarged.
    int lit = 0;
    int rising = -1;
    // Up to and including 3, as there are four idles but only three rises and three falls.
    for (int i = 0; i <= 3; ++i) {
      if (states->IsInState(kIdle[i])) lit = i;
    }
    // Runs after the idle check so that a transition has the last word. In 1t2, i is 1, so lit
    // becomes 2 and rising 1: the first two pips are gold and the second is enlarged. In any fall
    // lit becomes 0, so the pips go dark when the fall starts, not when it ends.
    for (int i = 0; i < 3; ++i) {
      if (states->IsInState(kRise[i])) {
        lit = i + 1;
        rising = i;
      }
      if (states->IsInState(kFall[i])) lit = 0;
    }
    const bool sad = character.Get() != nullptr && character.Get()->IsInState("drelwyn_sad");
    // Only what changed: a still popup leaves the frame unchanged.
    if (lit == lit_ && rising == rising_ && sad == sad_) return;
    lit_ = lit;
    rising_ = rising;
    sad_ = sad;
    for (int i = 0; i < 3; ++i) {
      engine::Image* pip = pips[static_cast<std::size_t>(i)].Get();
      if (pip == nullptr) continue;
      pip->SetColor(i < lit ? skin::kTextGold : skin::kShade);
      // Set on each pip rather than only the rising one, so that the pip enlarged before shrinks
      // back to 1 when its rise is over.
      const float scale = i == rising ? 1.25f : 1.0f;
      pip->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    if (engine::Image* image = face.Get()) image->SetColor(sad ? skin::kTextDim : engine::Color::white());
  }

 private:
  // The index carries the meaning: kIdle[i] has i pips lit, kRise[i] leads from i to i + 1, and
  // kFall[i] from i + 1 to 0.
  static constexpr const char* kIdle[] = {"drelwynG_0", "drelwynG_1", "drelwynG_2", "drelwynG_3"};
  static constexpr const char* kRise[] = {"drelwynG_0t1", "drelwynG_1t2", "drelwynG_2t3"};
  static constexpr const char* kFall[] = {"drelwynG_1t0", "drelwynG_2t0", "drelwynG_3t0"};
  // No real state gives -1 lit pips, so the first Update that finds the progress animator always
  // draws.
  int lit_ = -1;
  int rising_ = -1;
  bool sad_ = false;
};

// The size comes from the guide mask's constants, so the meter and the hole over it change
// together. The offsets inside are fixed numbers, though, and need checking by hand if the mask's
// size changes. As with the toggles, two layouts of equal size are stacked and both start hidden.
void MakeMeter(Transform* panel) {
  const Vector2 size{Test_Version::_WinStreakGuideMask::kWidth, Test_Version::_WinStreakGuideMask::kHeight};
  engine::GameObject* object = Child("win streak meter", panel, {0, kMeterY}, size);
  auto* meter = object->AddComponent<Test_Version::_WinStreakDisplay>();

  engine::GameObject* locked = skin::InsetBox("lock layout", object->transform(), kCentre, {0, 0}, size)->gameObject();
  skin::TextAt("caption", locked->transform(), "Win streak", skin::kBody, kCentre, {0, 50}, {640, 60}, skin::kTextDim);
  meter->hintTex = skin::TextAt("hint", locked->transform(), "", skin::kSmall, kCentre, {0, -40}, {640, 50},
                                skin::kTextDim);
  locked->SetActive(false);
  meter->lockLayout = locked;

  engine::GameObject* unlocked =
      skin::InsetBox("unlock layout", object->transform(), kCentre, {0, 0}, size)->gameObject();
  skin::TextAt("caption", unlocked->transform(), "Win streak", skin::kBody, kCentre, {0, 80}, {640, 60},
               skin::kTextGold);
  engine::GameObject* progress = Child("progress", unlocked->transform(), {80, -30}, {440, 120});
  auto* progressStates = progress->AddComponent<engine::Animator>();
  progressStates->SetController(ProgressStates());
  // The same animator goes to the display here and to the view below. The view only reads its
  // state and never changes it.
  meter->progressStates = progressStates;
  engine::GameObject* character = Child("drelwyn", unlocked->transform(), {-250, -30}, {140, 140});
  auto* characterStates = character->AddComponent<engine::Animator>();
  characterStates->SetController(CharacterStates());
  meter->drelwynStates = characterStates;

  auto* view = unlocked->AddComponent<StreakMeterView>();
  view->progress = progressStates;
  view->character = characterStates;
  for (std::size_t i = 0; i < view->pips.size(); ++i) {
    engine::Image* pip = ui::Panel("pip " + std::to_string(i + 1), progress->transform(), skin::kShade);
    pip->SetSprite("UI/circle");
    pip->SetRaycastTarget(false);
    // Gives x of -140, 0 and 140. A rising pip grows from 90 to 112.5 wide, which still leaves
    // about 39 to its neighbour and keeps the outer ones inside the 440 wide holder.
    ui::Place(pip->gameObject(), kCentre, {-140.0f + 140.0f * static_cast<float>(i), 0}, {90, 90});
    // Index 0 is the leftmost pip, so the view's test of i < lit fills the row from the left.
    view->pips[i] = pip;
  }
  engine::Image* face = ui::Panel("face", character->transform(), engine::Color::white());
  face->SetSprite("Sprites/Bubbles/pixie");
  face->SetRaycastTarget(false);
  ui::Stretch(face->gameObject());
  view->face = face;
  unlocked->SetActive(false);
  meter->unlockLayout = unlocked;
}

// The name is the only difference between the popups built here, so a change to the layout reaches
// both the begin and the retry popup.
void PlaceBeginPop(const std::string& name, Transform* popups) {
  engine::GameObject* object = skin::PopupObject(name, popups, true);
  engine::Image* panelBox = skin::PanelBox("panel", object->transform(), kCentre, {0, 0}, {kPanelWidth, kPanelHeight});
  Transform* panel = panelBox->transform();
  // "Level N" of the level Play starts.
  engine::Text* title = skin::Title(panel, "");
  title->gameObject()->AddComponent<Test_Version::_LevelIDDisplay>()->levelIDTex = title;
  auto* pop = object->AddComponent<Test_Version::_GameBeginPop>();

  skin::InsetBox("goal box", panel, kCentre, {0, 470}, {860, 130});
  pop->targetTex = skin::TextAt("goal", panel, "", skin::kHeading, kCentre, {0, 470}, {840, 110});

  pop->propCtrls = {
      MakeToggle("pixie toggle", panel, -kToggleGap, PropType::Pixie, "Pixie"),
      MakeToggle("thunder toggle", panel, 0.0f, PropType::Thunder, "Thunder"),
      MakeToggle("copter toggle", panel, kToggleGap, PropType::Copter, "Copter"),
  };
  // Below the toggles while they are locked; its first text is the hint.
  engine::Image* hintBox = skin::InsetBox("unlock prep prop layout", panel, kCentre, {0, kToggleRowY - 200},
                                          {Test_Version::_PrepPropGuideMask::kWidth, 80});
  // The box around this text spans 160 to 240 below the row's centre, which clears the toggles'
  // lower edge at 150 by 10.
  skin::TextAt("hint", hintBox->transform(), "", skin::kBody, kCentre, {0, 0}, {740, 70}, skin::kTextGold);
  hintBox->gameObject()->SetActive(false);
  pop->unlockPrepPropLayout = hintBox->gameObject();

  MakeMeter(panel);

  engine::Button* play =
      skin::MakeButton("play button", panel, "Play", ButtonStyle::Primary, kCentre, {0, -480}, {420, 150});
  engine::Image* light = ui::Panel("light", play->transform(), {1.0f, 1.0f, 0.8f, 0.35f});
  // As round as the button it lights.
  light->SetSprite("UI/round panel");
  // It covers the whole of Play, so it must let the touches through to the button.
  light->SetRaycastTarget(false);
  ui::Stretch(light->gameObject());
  light->gameObject()->SetActive(false);
  pop->btnLight = light->gameObject();
  pop->playBtn = play;
  pop->closeBtn = skin::CornerClose(panel);
}

void PlacePurchaseItem(Transform* popups) {
  Transform* panel = skin::ModalPanel(Test_Version::_UIConstants::POP_PURCHASE_ITEM, popups, {900, 900}, "");
  // ModalPanel returns the inner panel, while the popup's component belongs on the object around
  // it, hence the parent.
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_PurchaseItemPop>();
  // Found by name, so this relies on ModalPanel creating a child called "title" with a text on it,
  // even though the title passed in is empty.
  pop->titleTex = panel->Find("title")->gameObject()->GetComponent<engine::Text>();
  // The boosters' pictures by bit number: the bubbles the pre-level ones make, and the objects
  // the in-level ones put in the shooter's place.
  pop->propSprites = {"Sprites/Bubbles/pixie", "Sprites/Bubbles/thunder", "Sprites/Bubbles/copter",
                      "Sprites/Props/rocket",  "Sprites/Props/missile",   "Sprites/Props/bang",
                      "Sprites/Props/rainbow"};
  engine::Image* box = skin::InsetBox("booster", panel, kCentre, {0, 120}, {320, 320});
  // White leaves the sprite's own colors unchanged. The sprite is not set here, as one popup
  // serves all the boosters.
  engine::Image* picture = ui::Panel("picture", box->transform(), engine::Color::white());
  picture->SetRaycastTarget(false);
  ui::Place(picture->gameObject(), kCentre, {0, 0}, {260, 260});
  pop->shownProp = picture;
  pop->hintTex = skin::TextAt("hint", panel, "", skin::kBody, kCentre, {0, -100}, {820, 70}, skin::kTextDim);

  engine::Button* purchase =
      skin::MakeButton("purchase button", panel, "", ButtonStyle::Good, kCentre, {0, -270}, {400, 140});
  skin::CoinIcon("coin", purchase->transform(), {0.0f, 0.5f}, {70, 0}, 76.0f);
  // Centred 40 right of the middle, the text covers -90 to 170 of a button that runs from -200 to
  // 200, which leaves the left end to the coin.
  pop->costText =
      skin::TextAt("cost", purchase->transform(), "", skin::kButtonText, kCentre, {40, 0}, {260, 100});
  pop->purchaseBtn = purchase;
  pop->closeBtn = skin::CornerClose(panel);
}

} // namespace

void PlaceBeginScreens(Transform* popups) {
  PlaceBeginPop(Test_Version::_UIConstants::POP_GAME_BEGIN, popups);
  PlaceBeginPop(Test_Version::_UIConstants::POP_GAME_RETRY, popups);
  PlacePurchaseItem(popups);
}

} // namespace app
