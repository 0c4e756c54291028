#include "app/scenes/mask_screens.hpp"

#include <cmath>
#include <string>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/hole_shade.hpp"
#include "engine/ui/image.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/masks/prep_prop_guide_mask.hpp"
#include "game/screens/masks/prep_prop_guide_pop.hpp"
#include "game/screens/masks/swap_bubble_guide_mask.hpp"
#include "game/screens/masks/test_pop.hpp"
#include "game/screens/masks/ui_circle_mask_controller.hpp"
#include "game/screens/masks/ui_mask_manager.hpp"
#include "game/screens/masks/ui_rect_mask_controller.hpp"
#include "game/screens/masks/unlock_win_streak_pop.hpp"
#include "game/screens/masks/win_streak_guide_mask.hpp"

namespace app {
namespace {

using Test_Version::MaskType;
using Test_Version::_UIConstants;
using engine::Vector2;
using skin::kBottom;
using skin::kCentre;
using ui::Group;

constexpr engine::Color kSeeThrough{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kArrowHead = 70.0f;
constexpr float kArrowShaft = 110.0f;

// A gold arrow whose point sits at `tip`, pointing down or up; it takes no touches.
void Arrow(engine::Transform* parent, Vector2 anchor, Vector2 tip, bool down) {
  const float sign = down ? 1.0f : -1.0f;
  // The head is a square turned by 45 degrees: its far corner is the point.
  const float headCentre = kArrowHead / std::sqrt(2.0f);
  engine::GameObject* arrow = engine::GameObject::CreateUI("arrow", parent);
  ui::Place(arrow, anchor, tip, {kArrowHead * 1.5f, headCentre + kArrowShaft});
  engine::Image* shaft = ui::Panel("shaft", arrow->transform(), skin::kTextGold);
  shaft->SetRaycastTarget(false);
  ui::Place(shaft->gameObject(), kCentre, {0.0f, sign * (headCentre + kArrowShaft / 2.0f)}, {28.0f, kArrowShaft});
  engine::Image* head = ui::Panel("head", arrow->transform(), skin::kTextGold);
  head->SetRaycastTarget(false);
  ui::Place(head->gameObject(), kCentre, {0.0f, sign * headCentre}, {kArrowHead, kArrowHead});
  head->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
}

// A guide's words: a line in the body size and, under it, a dimmer hint.
void GuideText(engine::Transform* parent, Vector2 anchor, Vector2 position, const std::string& text,
               const std::string& hint) {
  engine::Text* line = skin::TextAt("text", parent, text, skin::kBody, anchor, position, {980.0f, 130.0f});
  line->SetFontStyle(engine::FontStyle::Bold);
  if (!hint.empty()) {
    skin::TextAt("hint", parent, hint, skin::kSmall, anchor, {position.x, position.y - 90.0f}, {980.0f, 60.0f},
                 skin::kTextDim);
  }
}

// The graphic of one hole shape, off until a guide opens its hole.
engine::HoleShade* MaskBase(engine::Transform* controller) {
  engine::GameObject* object = engine::GameObject::CreateUI("maskBase", controller);
  ui::Place(object, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* shade = object->AddComponent<engine::HoleShade>();
  shade->SetColor(skin::kShade);
  shade->SetEnabled(false);
  return shade;
}

void PlaceOverlay(engine::Transform* popups) {
  // Built off, so the manager finds its references when it wakes; it then switches maskCtrl off.
  engine::GameObject* root = Group("ui mask manager", popups);
  root->SetActive(false);
  // The overlay takes every touch its manager's filter lets it take: those outside the hole.
  engine::GameObject* overlay = Group("maskCtrl", root->transform());
  overlay->AddComponent<engine::Image>()->SetColor(kSeeThrough);

  engine::GameObject* circleObject = Group("circle mask", overlay->transform());
  auto* circle = circleObject->AddComponent<Test_Version::_UICircleMaskController>();
  circle->maskBase = MaskBase(circleObject->transform());
  engine::GameObject* rectObject = Group("rect mask", overlay->transform());
  auto* rect = rectObject->AddComponent<Test_Version::_UIRectMaskController>();
  rect->maskBase = MaskBase(rectObject->transform());

  auto* manager = root->AddComponent<Test_Version::_UIMaskManager>();
  manager->maskCtrl = overlay;
  manager->guideMaskTable.list.emplace_back(MaskType::Circle, circle);
  manager->guideMaskTable.list.emplace_back(MaskType::Rectangle, rect);
  root->SetActive(true);
}

// A guide over the overlay: see-through, its first child the content the popup animates.
engine::Transform* GuideContent(const std::string& name, engine::Transform* popups) {
  engine::GameObject* object = skin::PopupObject(name, popups, false);
  return Group("content", object->transform())->transform();
}

void PlaceSwapGuide(engine::Transform* popups) {
  engine::Transform* content = GuideContent(_UIConstants::MASK_SWAP_BUBBLE_GUIDE, popups);
  // The hole's top is 585 units above the bottom; the arrow points at it from above.
  Arrow(content, kBottom, {0.0f, 630.0f}, true);
  GuideText(content, kBottom, {0.0f, 900.0f}, "Tap the shooter to swap your bubbles!",
            "The next bubble comes to the front.");
  content->parent()->gameObject()->AddComponent<Test_Version::_SwapBubbleGuideMask>();
}

void PlacePrepPropGuide(engine::Transform* popups) {
  engine::Transform* content = GuideContent(_UIConstants::MASK_PREP_PROP_GUIDE, popups);
  // The hole is 330 high around 90 below the centre: its top is 75 above the centre.
  Arrow(content, kCentre, {0.0f, 90.0f}, true);
  GuideText(content, kCentre, {0.0f, 400.0f}, "Pick a booster to take into the level!",
            "It is placed on the board as the level starts.");
  content->parent()->gameObject()->AddComponent<Test_Version::_PrepPropGuideMask>();
}

void PlaceWinStreakGuide(engine::Transform* popups) {
  engine::Transform* content = GuideContent(_UIConstants::MASK_WIN_STREAK_GUIDE, popups);
  // The hole is 265 high around 227 above the centre: its bottom is 94.5 above the centre.
  Arrow(content, kCentre, {0.0f, 80.0f}, false);
  GuideText(content, kCentre, {0.0f, -160.0f}, "Win levels in a row to fill your streak!",
            "Tap anywhere to go on.");
  engine::GameObject* object = content->parent()->gameObject();
  // A tap anywhere hands over, in the hole too: the guide itself takes every touch.
  object->AddComponent<engine::Image>()->SetColor(kSeeThrough);
  object->AddComponent<Test_Version::_WinStreakGuideMask>();
}

void PlaceWinStreakPop(engine::Transform* popups) {
  engine::Transform* panel = skin::ModalPanel(_UIConstants::POP_WIN_STREAK_GUIDE, popups, {960.0f, 900.0f},
                                              "Win Streak", {0.0f, 80.0f});
  skin::TextAt("text", panel, "Win levels in a row and start the next one with boosters on the board.",
               skin::kBody, {0.5f, 1.0f}, {0.0f, -270.0f}, {840.0f, 160.0f});
  const char* rewards[] = {"1 win: Pixie", "2 wins: Pixie and Copter", "3 or more: Pixie, Thunder and Copter"};
  engine::Image* list = skin::InsetBox("rewards", panel, {0.5f, 1.0f}, {0.0f, -480.0f}, {840.0f, 230.0f});
  float y = 70.0f;
  for (const char* reward : rewards) {
    skin::TextAt("reward", list->transform(), reward, skin::kSmall, kCentre, {0.0f, y}, {800.0f, 60.0f},
                 skin::kTextGold);
    y -= 70.0f;
  }
  skin::TextAt("note", panel, "Lose a level and the streak starts over.", skin::kSmall, {0.5f, 1.0f},
               {0.0f, -650.0f}, {840.0f, 60.0f}, skin::kTextDim);
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_UnlockWinStreakPop>();
  pop->playBtn = skin::MakeButton("play button", panel, "Play", skin::ButtonStyle::Primary, kBottom, {0.0f, 110.0f},
                                  {380.0f, 130.0f});
}

void PlacePrepPropPop(engine::Transform* popups) {
  engine::Transform* panel = skin::ModalPanel(_UIConstants::POP_PREP_PROP_GUIDE, popups, {960.0f, 640.0f}, "Boosters",
                                              {0.0f, 80.0f});
  skin::TextAt("text", panel, "Boosters picked before a level are placed on the board as it starts.", skin::kBody,
               {0.5f, 1.0f}, {0.0f, -280.0f}, {840.0f, 200.0f});
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_PrepPropGuidePop>();
  pop->closeBtn = skin::MakeButton("close button", panel, "Got it", skin::ButtonStyle::Primary, kBottom,
                                   {0.0f, 110.0f}, {380.0f, 130.0f});
}

void PlaceTestPop(engine::Transform* popups) {
  engine::Transform* panel = skin::ModalPanel(_UIConstants::POP_TEST, popups, {800.0f, 420.0f}, "Test", {0.0f, 80.0f});
  skin::TextAt("text", panel, "This closes by itself.", skin::kBody, kCentre, {0.0f, -40.0f}, {700.0f, 120.0f});
  panel->parent()->gameObject()->AddComponent<Test_Version::_TestPop>();
}

} // namespace

void PlaceMaskScreens(engine::Transform* popups) {
  PlaceOverlay(popups);
  PlaceSwapGuide(popups);
  PlacePrepPropGuide(popups);
  PlaceWinStreakGuide(popups);
  PlaceWinStreakPop(popups);
  PlacePrepPropPop(popups);
  PlaceTestPop(popups);
}

} // namespace app
