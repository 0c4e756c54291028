/*
 * Assembles the main window: a background, a content strip with up to three pages, a header with
 * lives, coins and settings, and a bottom menu. The pages come from builder functions given by the
 * caller, so this code knows the shop page only by a cast at the end. Children are made from back
 * to front, which keeps the bars above the pages. Once all the parts exist, the window component
 * gets references to them, and the shop page is given the same flying coin and coin target as the
 * window.
 */
#include "app/scenes/main_window_screens.hpp"

#include <string>
#include <vector>

#include "app/scenes/display_parts.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/main_window/main_menu_item_controller.hpp"
#include "game/screens/main_window/main_menu_manager.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "game/screens/shop/main_shop_page.hpp"

namespace app {
namespace {

using engine::Vector2;
using skin::ButtonStyle;
using ui::Group;
using ui::Panel;
using ui::Place;
using ui::Stretch;

// Both bar heights are the shared constants that the gallery also uses to inset its scroll view,
// so the bars and the view change together.
constexpr float kHeaderHeight = kMainHeaderHeight;
constexpr float kMenuHeight = kMainMenuHeight;
constexpr float kItemHeight = 190.0f;
constexpr float kCoinIcon = 72.0f;
constexpr engine::Color kPlus{0.30f, 0.80f, 0.36f, 1.0f};
constexpr engine::Color kSelection{0.26f, 0.36f, 0.74f, 1.0f};
constexpr engine::Color kIconLight{0.85f, 0.90f, 1.0f, 1.0f};

// A bar along the top or the bottom of its parent, this high.
engine::Image* EdgeBar(const std::string& name, engine::Transform* parent, bool top, float height) {
  engine::Image* bar = Panel(name, parent, skin::kBar);
  engine::RectTransform* rect = bar->rectTransform();
  // Anchors run from 0 to 1 across, so the bar follows its parent's width and the size delta adds
  // nothing to it. Both vertical anchors and the pivot lie on the same edge, so the height extends
  // inwards: a top bar reaches down from the top, a bottom bar up from the bottom.
  rect->SetAnchorMin({0, top ? 1.0f : 0.0f});
  rect->SetAnchorMax({1, top ? 1.0f : 0.0f});
  rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
  rect->SetSizeDelta({0, height});
  return bar;
}

// A green disc with a "+" at the right end of a header box.
engine::Image* PlusIcon(const std::string& name, engine::Transform* parent, Vector2 position) {
  // Touches pass through the disc to the button it decorates. The image is returned for callers
  // that need to reach the icon later, as the window does for lives.
  engine::Image* disc = Panel(name, parent, kPlus);
  disc->SetSprite("UI/circle");
  disc->SetRaycastTarget(false);
  Place(disc->gameObject(), {0.5f, 0.5f}, position, {64, 64});
  skin::TextAt("plus", disc->transform(), "+", skin::kBody, {0.5f, 0.5f}, {0, 2}, {64, 64})
      ->SetFontStyle(engine::FontStyle::Bold);
  return disc;
}

} // namespace

// Stands outside the unnamed namespaces so that other code can use the same coin. A smaller,
// darker disc at 62% of the size, about 45 of 72 units, gives it a rim, and neither disc catches
// touches while the coin flies.
engine::Prefab FlyingCoin() {
  return engine::Prefab::UI("fly coin", [](engine::GameObject& root) {
    root.rectTransform()->SetSizeDelta({kCoinIcon, kCoinIcon});
    auto* coin = root.AddComponent<engine::Image>();
    coin->SetSprite("UI/circle");
    coin->SetColor(skin::kCoin);
    coin->SetRaycastTarget(false);
    engine::Image* inner = Panel("inner", root.transform(), {0.85f, 0.55f, 0.08f, 1.0f});
    inner->SetSprite("UI/circle");
    inner->SetRaycastTarget(false);
    Place(inner->gameObject(), {0.5f, 0.5f}, {0, 0}, {kCoinIcon * 0.62f, kCoinIcon * 0.62f});
  });
}

namespace {

// A plain coloured rectangle placed from its parent's centre; it ignores touches, so icons drawn
// with it never block their button.
engine::Image* Block(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                     engine::Color color) {
  engine::Image* block = Panel(name, parent, color);
  block->SetRaycastTarget(false);
  Place(block->gameObject(), {0.5f, 0.5f}, position, size);
  return block;
}

// The icons of the menu items, drawn from plain shapes.
void ShopIcon(engine::Transform* body) { skin::CoinIcon("icon", body, {0.5f, 0.5f}, {0, 0}, 96); }

// The roof is a square turned by 45 degrees, about 110 units from corner to corner. The house is
// drawn after it and hides its lower part, leaving a gable; the door has to come last to show on
// the house.
void HomeIcon(engine::Transform* body) {
  engine::Image* roof = Block("roof", body, {0, 22}, {78, 78}, skin::kTextGold);
  roof->transform()->SetLocalEulerAngles({0, 0, 45});
  Block("house", body, {0, -18}, {86, 62}, kIconLight);
  Block("door", body, {0, -30}, {24, 38}, skin::kInset);
}

// Tiles run left to right, top row first: i = 0 is at (-24, 24), i = 1 at (24, 24), i = 2 at (-24,
// -24) and i = 3 at (24, -24). Steps of 48 between tiles of 42 leave gaps of 6, and the gold tile
// is the top right one.
void GalleryIcon(engine::Transform* body) {
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -24.0f : 24.0f;
    const float y = i < 2 ? 24.0f : -24.0f;
    Block("tile " + std::to_string(i + 1), body, {x, y}, {42, 42}, i == 1 ? skin::kTextGold : kIconLight);
  }
}

// Makes one menu button, lets the given function draw its icon into the body, and wires the
// controller. Every item is placed at the bar's centre; their spread along the bar is not set
// here.
Test_Version::_MainMenuItemController* MenuItem(const std::string& name, engine::Transform* menu,
                                                const std::string& label, void (*icon)(engine::Transform*)) {
  // The item is its own touch area; the body above it rises when selected.
  engine::Button* button =
      skin::MakeButton(name, menu, "", ButtonStyle::Plain, {0.5f, 0.5f}, {0, 0}, {330, kItemHeight});
  engine::GameObject* body = engine::GameObject::CreateUI("body", button->transform());
  Place(body, {0.5f, 0.5f}, {0, 0}, {120, 120});
  icon(body->transform());
  engine::Text* text =
      skin::TextAt("label", button->transform(), label, skin::kSmall, {0.5f, 0.0f}, {0, 34}, {300, 50});
  text->SetFontStyle(engine::FontStyle::Bold);
  // Zero scale hides the label while its object stays active; the controller gets it as labelTex
  // and can scale it up.
  text->transform()->SetLocalScale(engine::Vector3::zero());
  auto* item = button->gameObject()->AddComponent<Test_Version::_MainMenuItemController>();
  item->itemBtn = button;
  item->wrap = body->rectTransform();
  item->labelTex = text;
  return item;
}

} // namespace

// Expects the page builders to return their page component. The life and coins displays and the
// menu are made here whether or not a page is present.
void PlaceMainWindow(engine::Transform* windows, const MainPages& pages) {
  engine::GameObject* object = Group(Test_Version::_UIConstants::WINDOW_MAIN, windows);
  object->AddComponent<engine::CanvasGroup>();
  engine::Transform* root = object->transform();
  Stretch(Panel("background", root, skin::kBackdrop)->gameObject());

  // The strip fills the screen; the window stretches it to all its pages when laid out.
  engine::GameObject* content = Group("content", root);
  std::vector<engine::Ref<VelmoUtils::UIPageBase>> strip;
  // This order fixes the order of the strip: shop, home, gallery. An empty builder is skipped and
  // the pages after it move down one index, while the menu below still gets three items.
  for (const MainPageBuilder& build : {pages.shop, pages.home, pages.gallery}) {
    if (build) strip.emplace_back(build(content->transform()));
  }

  engine::Transform* header = EdgeBar("header", root, true, kHeaderHeight)->transform();
  // Measured from the header's top left corner, and coinsAt from its top right, so the boxes keep
  // to the sides on any width. Half the header's height down puts both on its middle line.
  const Vector2 lifeAt{250, -kHeaderHeight / 2};
  const Vector2 coinsAt{-250, -kHeaderHeight / 2};
  const Vector2 boxSize{380, 110};
  MakeHomeLifeDisplay("life display", header, {0.0f, 1.0f}, lifeAt, boxSize);
  Test_Version::_CoinsDisplay* coins = MakeCoinsDisplay("coins display", header, {1.0f, 1.0f}, coinsAt, boxSize);
  // Touch areas over the two boxes, each with its "+" at the box's right end.
  engine::Button* addLife =
      skin::MakeButton("add life button", header, "", ButtonStyle::Plain, {0.0f, 1.0f}, lifeAt, boxSize);
  // Half the box width less 10 puts the disc 180 units right of the button's centre. Only this
  // icon is kept, for the window's addLifePlusIcon field.
  engine::Image* lifePlus = PlusIcon("plus icon", addLife->transform(), {boxSize.x / 2 - 10, 0});
  engine::Button* addCoin =
      skin::MakeButton("add coin button", header, "", ButtonStyle::Plain, {1.0f, 1.0f}, coinsAt, boxSize);
  PlusIcon("plus icon", addCoin->transform(), {boxSize.x / 2 - 10, 0});
  engine::Button* setting =
      skin::MakeButton("setting button", header, "", ButtonStyle::Secondary, {0.5f, 1.0f},
                       {0, -kHeaderHeight / 2}, {120, 110});
  // Three bars: the settings.
  for (int i = 0; i < 3; ++i) {
    Block("bar " + std::to_string(i + 1), setting->transform(), {0, 24.0f - 24.0f * static_cast<float>(i)}, {64, 10},
          skin::kText);
  }

  engine::Image* menuBar = EdgeBar("menu", root, false, kMenuHeight);
  engine::Transform* menu = menuBar->transform();
  // Made before the items, so the highlight lies behind their icons and labels.
  engine::Image* selection = Block("selection box", menu, {0, 0}, {400, kItemHeight}, kSelection);
  selection->SetSprite("UI/round panel");
  // Same order as the page strip above, so with all three pages present an item and its page share
  // an index.
  std::vector<engine::Ref<Test_Version::_MainMenuItemController>> items = {
      MenuItem("shop item", menu, "Shop", ShopIcon),
      MenuItem("home item", menu, "Home", HomeIcon),
      MenuItem("gallery item", menu, "Gallery", GalleryIcon),
  };
  auto* manager = menuBar->gameObject()->AddComponent<Test_Version::_MainMenuManager>();
  manager->menuItems = items;
  manager->selectionBoxWrap = selection->rectTransform();

  // The fields below are plain references to what was built above; a new part has to be made
  // before this point and assigned here.
  auto* window = object->AddComponent<Test_Version::_MainWindow>();
  window->contentWrap = content->rectTransform();
  window->mainPages = strip;
  window->mainMenuManager = manager;
  window->addLifeBtn = addLife;
  window->addLifePlusIcon = lifePlus;
  window->addCoinBtn = addCoin;
  window->settingBtn = setting;
  window->coinPref = FlyingCoin();
  // Flying coins head for the coin icon inside the coins display. It is looked up by name and used
  // at once, so the display must keep a child called "coin".
  window->coinsTarget = coins->transform()->Find("coin")->gameObject()->rectTransform();
  // The strip holds pages by their base type, and the cast picks out the shop. With no shop page
  // nothing matches and the loop does nothing. It has to follow the two assignments above, as it
  // copies the window's values.
  for (const auto& page : strip) {
    if (auto* shop = dynamic_cast<Test_Version::_MainShopPage*>(page.Get())) {
      shop->coinsPref = window->coinPref;
      shop->coinsTarget = window->coinsTarget;
    }
  }
}

} // namespace app
