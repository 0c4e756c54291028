/*
 * Builds the row of booster buttons used during a level and, through a separate call, the popup
 * and pointing hand that introduce a new booster. Each button takes its place, picture and type
 * from the game's booster data, and its parts are handed to a display component with the changing
 * ones hidden. The buttons and the popup share one sprite table, so an entry number means the same
 * picture in both.
 */
#include "app/scenes/booster_screens.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/props/gaming_prop_display.hpp"
#include "game/screens/props/gaming_prop_guide_mask.hpp"
#include "game/screens/props/gaming_prop_info.hpp"
#include "game/screens/props/unlock_gaming_prop_pop.hpp"

namespace app {
namespace {

using engine::Transform;
using engine::Vector2;
using skin::kBottom;
using skin::kCentre;
using Test_Version::PropType;
using Test_Version::_GamingPropGuideMask;

constexpr float kButtonSize = 170.0f;
// Used for the cover over a locked button and again for the hole in the padlock's shackle, so that
// the hole looks cut through.
constexpr engine::Color kLocked{0.05f, 0.07f, 0.18f, 0.78f};
// The boosters' pictures by sprite entry: the looks of the booster objects that take the
// shooter's place, so a button shows what it puts there.
const std::array<std::string, 4> kSprites = {"Sprites/Props/rocket", "Sprites/Props/missile", "Sprites/Props/bang",
                                             "Sprites/Props/rainbow"};

// Drawn parts inside a button leave its touches to it.
engine::Image* Quiet(engine::Image* image) {
  image->SetRaycastTarget(false);
  return image;
}

engine::Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector2 at,
                       float size) {
  engine::Image* picture = Quiet(ui::Panel(name, parent, engine::Color::white()));
  picture->SetSprite(sprite);
  ui::Place(picture->gameObject(), kCentre, at, {size, size});
  return picture;
}

// A round badge on the button's lower right corner, with its sign or number.
engine::Image* Badge(const std::string& name, Transform* parent, engine::Color color) {
  engine::Image* badge = Quiet(ui::Panel(name, parent, color));
  badge->SetSprite("UI/round panel");
  // The badge reaches 55 + 38 = 93 from the button's centre, so it sticks out 8 beyond the edge at
  // 85. All badges share this spot, which is why the order they are created in matters.
  ui::Place(badge->gameObject(), kCentre, {55.0f, -55.0f}, {76.0f, 76.0f});
  return badge;
}

// The lock layout, the unlock layout and the infinity mark all start hidden, so a fresh button
// shows just its picture until they are switched.
void MakeBoosterButton(const std::string& name, Transform* layout, const Test_Version::GamingPropInfo& info) {
  engine::Button* button = skin::MakeButton(name, layout, "", skin::ButtonStyle::Secondary, kBottom,
                                            {info.guidePosition.x, info.guidePosition.y}, {kButtonSize, kButtonSize});
  Transform* root = button->transform();
  // The entry is used as an index without a range check, so it must be 0 to 3; entry 2, for
  // example, is the bang.
  Picture("icon", root, kSprites[static_cast<std::size_t>(info.spriteEntry)], {0.0f, 6.0f}, 110.0f);
  auto* display = button->gameObject()->AddComponent<Test_Version::_GamingPropDisplay>();
  display->propType = info.propType;
  display->propBtn = button;

  // Locked: the picture dimmed under a padlock and the level that opens it.
  engine::Image* locked = Quiet(ui::Panel("lock layout", root, kLocked));
  locked->SetSprite("UI/round panel");
  ui::Place(locked->gameObject(), kCentre, {0.0f, 0.0f}, {kButtonSize, kButtonSize});
  // The shackle spans y 12 to 64 and the lock's body -17 to 29. The body is created later, to
  // cover the shackle's lower end.
  engine::Image* shackle = Quiet(ui::Panel("shackle", locked->transform(), skin::kTextDim));
  shackle->SetSprite("UI/round panel");
  ui::Place(shackle->gameObject(), kCentre, {0.0f, 38.0f}, {46.0f, 52.0f});
  Quiet(ui::Panel("hole", shackle->transform(), kLocked))->SetSprite("UI/round panel");
  // Relative to the shackle, so the hole spans y 17 to 51 on the button. That leaves a rim of 13
  // at the top and 11 at each side, and the body covers the hole's lower part.
  ui::Place(shackle->transform()->Find("hole")->gameObject(), kCentre, {0.0f, -4.0f}, {24.0f, 34.0f});
  Quiet(ui::Panel("lock", locked->transform(), skin::kTextDim));
  ui::Place(locked->transform()->Find("lock")->gameObject(), kCentre, {0.0f, 6.0f}, {66.0f, 46.0f});
  // Covers y -73 to -23, between the padlock's body, which ends at -17, and the button's edge at
  // -85.
  display->unlockTex = skin::TextAt("unlock level", locked->transform(), "", skin::kSmall, kCentre, {0.0f, -48.0f},
                                    {160.0f, 50.0f}, skin::kTextGold);
  locked->gameObject()->SetActive(false);
  display->lockLayout = locked->gameObject();

  // Unlocked: the count on a badge, or a plus mark over it at 0.
  engine::GameObject* unlocked = ui::Group("unlock layout", root);
  engine::Image* count = Badge("count badge", unlocked->transform(), skin::kInset);
  display->propCntTex = skin::TextAt("count", count->transform(), "", skin::kSmall, kCentre, {0.0f, 0.0f},
                                     {76.0f, 60.0f}, skin::kTextGold);
  // Created after the count badge and in the same place, so it hides the number when shown.
  engine::Image* plus = Badge("plus", unlocked->transform(), skin::kCoin);
  skin::TextAt("mark", plus->transform(), "+", skin::kBody, kCentre, {0.0f, 2.0f}, {76.0f, 70.0f}, skin::kBackdrop);
  plus->gameObject()->SetActive(false);
  display->propPlus = plus;
  unlocked->SetActive(false);
  display->unlockLayout = unlocked;

  // Over the count on the unlock level: free to use.
  engine::Image* infinity = Badge("infinity mark", root, skin::kTextGold);
  skin::TextAt("sign", infinity->transform(), "\u221E", skin::kBody, kCentre, {0.0f, 2.0f}, {76.0f, 70.0f},
               skin::kBackdrop);
  // A child of the button itself, not of the unlock layout, so it is switched independently of
  // that layout.
  infinity->gameObject()->SetActive(false);
  display->infinityMark = infinity->gameObject();
}

void PlaceGuidePop(Transform* popups) {
  Transform* panel = skin::ModalPanel(Test_Version::_UIConstants::POP_GAMING_PROP_GUIDE, popups, {900.0f, 1020.0f},
                                      "New Booster!", {0.0f, 80.0f});
  // The component sits on the popup's outer object, the parent of the panel that ModalPanel
  // returns.
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_UnlockGamingPropPop>();
  pop->propSprites = kSprites;
  engine::Image* box = skin::InsetBox("booster", panel, kCentre, {0.0f, 200.0f}, {300.0f, 300.0f});
  engine::Image* icon = Quiet(ui::Panel("icon", box->transform(), engine::Color::white()));
  ui::Place(icon->gameObject(), kCentre, {0.0f, 0.0f}, {240.0f, 240.0f});
  pop->propIcon = icon;
  engine::Text* boosterName =
      skin::TextAt("name", panel, "", skin::kHeading, kCentre, {0.0f, -20.0f}, {820.0f, 80.0f}, skin::kTextGold);
  boosterName->SetFontStyle(engine::FontStyle::Bold);
  pop->propNameTex = boosterName;
  pop->propInfoTex = skin::TextAt("info", panel, "", skin::kBody, kCentre, {0.0f, -130.0f}, {820.0f, 130.0f});
  // The 3 is plain text, not read from the booster data, so a change to the size of the gift has
  // to be made here as well.
  skin::TextAt("gift", panel, "Here are 3 to start with!", skin::kSmall, kCentre, {0.0f, -230.0f}, {820.0f, 60.0f},
               skin::kTextDim);
  pop->claimBtn = skin::MakeButton("claim button", panel, "Claim", skin::ButtonStyle::Good, kBottom, {0.0f, 110.0f},
                                   {380.0f, 130.0f});
}

void PlaceGuideMask(Transform* popups) {
  // See-through: the overlay below darkens the screen and lets touches through its hole only.
  engine::GameObject* object = skin::PopupObject(Test_Version::_UIConstants::MASK_GAMING_PROP_GUIDE, popups, false);
  Transform* content = ui::Group("content", object->transform())->transform();
  auto* mask = object->AddComponent<_GamingPropGuideMask>();

  // Moved onto the hole's centre when shown; its arrow points down at the hole from above.
  engine::GameObject* hand = engine::GameObject::CreateUI("guide hand", content);
  // Without a size of its own the hand is just a point. The arrow's parts are placed relative to
  // it, so moving the hand moves the whole arrow.
  ui::Place(hand, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  // A square turned by 45 degrees is the arrow's head: its lower corner is the point, just
  // above the hole's rim.
  constexpr float kHead = 70.0f;
  constexpr float kShaft = 100.0f;
  // The arrow's point stays 15 above the hole's rim, whatever the radius.
  const float tip = _GamingPropGuideMask::kRadius + 15.0f;
  // A square standing on its corner reaches side / sqrt(2) below its centre. For 70 that is about
  // 49.5, so the centre lies about 64.5 above the rim and the lower corner lands on the tip.
  const float headCentre = tip + kHead / std::sqrt(2.0f);
  engine::Image* shaft = Quiet(ui::Panel("shaft", hand->transform(), skin::kTextGold));
  // The shaft starts at the head's centre, not at its upper corner, so the two overlap and no gap
  // shows between them.
  ui::Place(shaft->gameObject(), kCentre, {0.0f, headCentre + kShaft / 2.0f}, {28.0f, kShaft});
  engine::Image* head = Quiet(ui::Panel("head", hand->transform(), skin::kTextGold));
  ui::Place(head->gameObject(), kCentre, {0.0f, headCentre}, {kHead, kHead});
  head->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  hand->SetActive(false);
  mask->guideHand = hand;

  engine::Text* hint =
      skin::TextAt("hint", content, "", skin::kBody, kBottom, {0.0f, 820.0f}, {980.0f, 160.0f});
  hint->SetFontStyle(engine::FontStyle::Bold);
  mask->hintTex = hint;
}

} // namespace

void PlaceBoosterButtons(Transform* normalLayout) {
  // Left to right.
  const std::pair<PropType, const char*> buttons[] = {{PropType::Missile, "missile button"},
                                                      {PropType::Rocket, "rocket button"},
                                                      {PropType::Bang, "bang button"},
                                                      {PropType::Rainbow, "rainbow button"}};
  // The order of the list does not place the buttons: each one stands at its own guidePosition.
  // Moving a button means changing that data, not this list.
  for (const auto& [propType, name] : buttons) {
    // The result is dereferenced at once, so every type in the list needs an entry in the booster
    // data.
    MakeBoosterButton(name, normalLayout, *Test_Version::FindGamingPropInfo(propType));
  }
}

void PlaceBoosterGuideScreens(Transform* popups) {
  PlaceGuidePop(popups);
  PlaceGuideMask(popups);
}

} // namespace app
