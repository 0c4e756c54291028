/*
 * Builds the two popups offered when a level runs out of moves: a first one with two ways to go
 * on, coins or an advert, and a later one that sells moves and boosters for coins. Each is a modal
 * panel whose parent carries the popup component, and building it means filling that component's
 * fields with the buttons, texts and layouts made here. Prices and counts start as empty texts,
 * left to the components.
 */
#include "app/scenes/fail_screens.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/results/game_fail_after_pop.hpp"
#include "game/screens/results/game_fail_first_pop.hpp"
#include "game/screens/results/revive_item_display.hpp"

namespace app {
namespace {

using Test_Version::_UIConstants;
using engine::Transform;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kBottom;
using skin::kCentre;
using skin::kTop;

constexpr Vector2 kButtonSize{400.0f, 140.0f};
constexpr float kItemWidth = 250.0f;

// kStepSprite is built from kBubbles at startup, so kBubbles has to stay above it.
const std::string kBubbles = "Sprites/Bubbles/";
const std::string kStepSprite = kBubbles + "add step";

engine::Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector2 anchor,
                       Vector2 at, float size) {
  // White leaves the sprite's own colors as they are.
  engine::Image* image = ui::Panel(name, parent, {1.0f, 1.0f, 1.0f, 1.0f});
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  ui::Place(image->gameObject(), anchor, at, {size, size});
  return image;
}

// A coin button whose face shows the price; returns the price text.
engine::Text* CoinButton(Transform* panel, Test_Version::_GameFailFirstPop* first,
                         Test_Version::_GameFailAfterPop* after, Vector2 at) {
  // The coin spans 32 to 108 of the button's 400 width and the price 110 to 370, so the two nearly
  // meet: a larger coin would run into the price.
  engine::Button* button = skin::MakeButton("purchase button", panel, "", ButtonStyle::Good, kBottom, at, kButtonSize);
  skin::CoinIcon("coin", button->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, 76.0f);
  engine::Text* cost = skin::TextAt("cost", button->transform(), "", skin::kButtonText, kCentre, {40.0f, 0.0f},
                                    {260.0f, 100.0f});
  // The caller passes its own popup and nullptr for the other type; only the popup given gets the
  // button.
  if (first != nullptr) first->purchaseBtn = button;
  if (after != nullptr) after->purchaseBtn = button;
  return cost;
}

engine::Button* GiveUpButton(Transform* panel) {
  return skin::MakeButton("close button", panel, "Give Up", ButtonStyle::Secondary, kBottom, {0.0f, 90.0f},
                          {360.0f, 120.0f});
}

void PlaceFirstOffer(Transform* popups) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_GAME_FAIL_FIRST, popups, {960.0f, 1040.0f}, "Out of Moves",
                                      {0.0f, 60.0f});
  // ModalPanel returns the inner panel; the component goes on its parent, the popup's own object.
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GameFailFirstPop>();
  engine::Image* offer = skin::InsetBox("offer", panel, kTop, {0.0f, -330.0f}, {600.0f, 260.0f});
  Picture("steps icon", offer->transform(), kStepSprite, kCentre, {-130.0f, 0.0f}, 180.0f);
  pop->reviveStepTex = skin::TextAt("steps", offer->transform(), "", skin::kHuge, kCentre, {110.0f, 0.0f},
                                    {300.0f, 160.0f}, skin::kTextGold);
  skin::TextAt("text", panel, "Keep playing with extra moves!", skin::kBody, kTop, {0.0f, -540.0f},
               {860.0f, 80.0f});
  // Two buttons 400 wide, centred 220 to either side, leave 40 between them and 60 to each edge of
  // the 960-wide panel.
  pop->purchaseCostTex = CoinButton(panel, pop, nullptr, {-220.0f, 300.0f});
  pop->rewardBtn = skin::MakeButton("reward button", panel, "Watch Ad", ButtonStyle::Primary, kBottom,
                                    {220.0f, 300.0f}, kButtonSize);
  pop->closeBtn = GiveUpButton(panel);
}

// One item of a layout: a box with its picture and count; its mark, a "+" on its left, joins
// it to the item before it.
Test_Version::_ReviveItemDisplay* Item(Transform* layout, float x, bool joined) {
  // The box is 30 narrower than its slot of 250, which leaves the gap the mark sits in.
  engine::Image* box = skin::InsetBox("item", layout, kCentre, {x, 0.0f}, {kItemWidth - 30.0f, 280.0f});
  auto* item = box->gameObject()->AddComponent<Test_Version::_ReviveItemDisplay>();
  item->displayItem = Picture("icon", box->transform(), kStepSprite, kCentre, {0.0f, 35.0f}, 150.0f);
  item->countTex = skin::TextAt("count", box->transform(), "", skin::kHeading, kCentre, {0.0f, -95.0f},
                                {200.0f, 70.0f}, skin::kTextGold);
  // Half a slot to the left of the item, so midway between it and the one before: with items at
  // -125 and 125 the second mark is at 0. It hangs under the layout and is made after both boxes,
  // so it is drawn over their edges.
  engine::Text* mark = skin::TextAt("mark", layout, "+", skin::kTitle, kCentre, {x - kItemWidth / 2.0f, 0.0f},
                                    {60.0f, 90.0f});
  item->displayMark = mark->gameObject();
  // The first item has a mark too, only switched off, so displayMark is set for every item.
  mark->gameObject()->SetActive(joined);
  return item;
}

// Fills the popup's own array in place and takes the number of items from its length, which must
// be at least 1.
template <std::size_t N>
engine::GameObject* Layout(const std::string& name, Transform* panel,
                           std::array<engine::Ref<Test_Version::_ReviveItemDisplay>, N>& items) {
  engine::GameObject* layout = engine::GameObject::CreateUI(name, panel);
  ui::Place(layout, kTop, {0.0f, -360.0f}, {kItemWidth * static_cast<float>(N), 280.0f});
  // Centres the row: two items stand at -125 and 125, three at -250, 0 and 250.
  const float first = -kItemWidth * static_cast<float>(N - 1) / 2.0f;
  for (std::size_t i = 0; i < N; ++i) items[i] = Item(layout->transform(), first + kItemWidth * static_cast<float>(i), i > 0);
  return layout;
}

void PlaceLaterOffer(Transform* popups) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_GAME_FAIL_AFTER, popups, {960.0f, 1040.0f}, "Out of Moves",
                                      {0.0f, 60.0f});
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GameFailAfterPop>();
  // Entry 0 is the step picture, the same one every item starts with.
  pop->displaySprites = {kStepSprite, kBubbles + "pixie", kBubbles + "thunder", kBubbles + "copter"};
  pop->_2ItemDisplay = Layout("two items", panel, pop->_2ItemDisplays);
  pop->_3ItemDisPlay = Layout("three items", panel, pop->_3ItemDisplays);
  // Both layouts take the same place on the panel, so only one may be on at a time; the two-item
  // one starts shown.
  pop->_3ItemDisPlay->SetActive(false);
  skin::TextAt("text", panel, "More moves and free boosters!", skin::kBody, kTop, {0.0f, -590.0f},
               {860.0f, 80.0f});
  // With no advert to offer here, the purchase button stands alone in the middle.
  pop->purchaseCostTex = CoinButton(panel, nullptr, pop, {0.0f, 300.0f});
  pop->closeBtn = GiveUpButton(panel);
}

} // namespace

void PlaceFailScreens(Transform* popups) {
  PlaceFirstOffer(popups);
  PlaceLaterOffer(popups);
}

} // namespace app
