/*
 * Builds two shops from one table of offers: a page for the main window and a popup with coin
 * packs only. MakeCard turns a table row into a card, taking its name and contents from the
 * product controller class, and attaches a controller that holds the buy button, the price text
 * and the purchase limit. MakeCardList supplies the scroll view that stacks the cards. Each shop
 * then trims that view to fit between its own title and lower controls, and collects the
 * controllers in table order.
 */
#include "app/scenes/shop_screens.hpp"

#include <array>
#include <string>
#include <utility>

#include "app/scenes/display_parts.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/shop/game_shop_pop.hpp"
#include "game/screens/shop/main_shop_page.hpp"

namespace app {
namespace {

using engine::Transform;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kCentre;
using Card = Test_Version::_ProductDisplayController;
using Type = Card::ProductType;

// Fits both shops: it leaves 50 on each side of the 1080 wide reference screen and 30 on each side
// of the popup's 1040 wide panel.
constexpr float kCardWidth = 980.0f;
constexpr float kBundleHeight = 430.0f;
constexpr float kPackHeight = 210.0f;
constexpr float kCardGap = 24.0f;
constexpr Vector2 kBuySize{280.0f, 120.0f};
// Middle of the parent's left edge. Positions from it need a positive x to lie inside, those from
// kRight a negative one.
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};

// One row of the shop table. A row that names only its type has no purchase limit and no bought
// layout.
struct Offer {
  Type type;
  int limit = -1;            // purchases before the card changes; -1 none
  bool boughtLayout = false;  // at the limit: "Purchased" instead of hiding
};

// The shop page: bundles first, the two one-off ones on top, then the coin packs, which the
// in-game shop sells too.
constexpr std::array<Offer, 14> kPageOffers{{
    {Type::BeginnersBundle, 1, false},
    {Type::SpecialBundle, 1, true},
    {Type::SuperBundle},
    {Type::MagicalBundle},
    {Type::MegaBundle},
    {Type::GiantBundle},
    {Type::LegendaryBundle},
    {Type::_1000Coins},
    {Type::_2000Coins},
    {Type::_5000Coins},
    {Type::_10000Coins},
    {Type::_20000Coins},
    {Type::_40000Coins},
    {Type::_80000Coins},
}};

// The card's heading. The names are the saved counts' keys and stay as they are; the one
// misspelt key is shown spelt right.
std::string Heading(Type type) {
  if (type == Type::LegendaryBundle) return "Legendary Bundle";
  return Card::NameOf(type);
}

// "1h", "12h", "1d", "36h": whole days in days, anything else in hours, so each fits under
// its picture.
std::string Period(long long seconds) {
  // For example 86400 gives "1d" and 172800 "2d", while 129600 leaves a remainder of 43200 and
  // falls through to "36h".
  if (seconds >= 86400 && seconds % 86400 == 0) return std::to_string(seconds / 86400) + "d";
  // The division drops part hours: 5400 gives "1h" and anything under 3600 gives "0h".
  return std::to_string(seconds / 3600) + "h";
}

engine::Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector2 position,
                       float size) {
  engine::Image* image = ui::Panel(name, parent, engine::Color::white());
  image->SetSprite(sprite);
  // The box is square, so a sprite of another shape is fitted into it without being distorted.
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  ui::Place(image->gameObject(), kLeft, position, {size, size});
  return image;
}

// A picture with its amount below it.
void Item(const std::string& name, Transform* parent, const std::string& sprite, const std::string& amount,
          Vector2 position) {
  Picture(name, parent, sprite, position, 76.0f);
  // The picture reaches 38 below its centre and the amount 22 above its own, so 62 between the
  // centres leaves a gap of 2.
  skin::TextAt(name + " amount", parent, amount, skin::kSmall, kLeft, {position.x, position.y - 62.0f},
               {120.0f, 44.0f}, skin::kTextGold);
}

// What a bundle holds beyond its coins: lives, the pre-level boosters for a time, the in-level
// ones by count.
void BundleContents(Transform* card, const Card::Grant& grant) {
  // Centre of the next picture, counted from the card's left edge. With lives the row runs 80,
  // then 190 to 390 for the timed boosters and 490 to 790 for the counted ones; without lives
  // everything moves left and ends at 680.
  float x = 80.0f;
  if (grant.lifeSeconds > 0) {
    skin::HeartIcon("lives", card, kLeft, {x, 10.0f}, 76.0f);
    // The heart is drawn from parts instead of one sprite, so Item cannot place it. The -52
    // matches Item's 10 - 62 and keeps all amounts on one line.
    skin::TextAt("lives amount", card, Period(grant.lifeSeconds), skin::kSmall, kLeft, {x, -52.0f},
                 {120.0f, 44.0f}, skin::kTextGold);
    x += 110.0f;
  }
  const std::string prepTime = Period(grant.prepPropSeconds);
  for (const char* prop : {"pixie", "thunder", "copter"}) {
    Item(prop, card, std::string("Sprites/Bubbles/") + prop, prepTime, {x, 10.0f});
    x += 100.0f;
  }
  // Starts as "x" and gets the count appended, so a count of 3 reads "x3" under each of the four
  // boosters.
  std::string count(1, 'x');
  count += std::to_string(grant.gamingPropCnt);
  for (const char* prop : {"rocket", "missile", "bang", "rainbow"}) {
    Item(prop, card, std::string("Sprites/Props/") + prop, count, {x, 10.0f});
    x += 100.0f;
  }
}

// One card, named after its product, in a vertical list.
Card* MakeCard(Transform* list, const Offer& offer) {
  // Whatever is not a coin pack gets the taller bundle form.
  const bool bundle = !Card::IsCoinPack(offer.type);
  const float height = bundle ? kBundleHeight : kPackHeight;
  const Card::Grant grant = Card::GrantOf(offer.type);
  // The product name becomes the object's name, so it is part of the path by which a card is found
  // in the list.
  engine::GameObject* object = engine::GameObject::CreateUI(Card::NameOf(offer.type), list);
  ui::Place(object, kCentre, {0.0f, 0.0f}, {kCardWidth, height});
  Transform* card = object->transform();
  // Laid first so that everything else draws over it. PanelBox leaves its rim taking touches; on a
  // card only the button should.
  skin::PanelBox("frame", card, kCentre, {0.0f, 0.0f}, {kCardWidth, height})->SetRaycastTarget(false);

  if (bundle) {
    skin::TextAt("title", card, Heading(offer.type), skin::kHeading, {0.5f, 1.0f}, {0.0f, -55.0f},
                 {900.0f, 70.0f}, skin::kTextGold)
        ->SetFontStyle(engine::FontStyle::Bold);
    skin::CoinIcon("coin", card, kLeft, {80.0f, 95.0f}, 76.0f);
    skin::TextAt("coins", card, std::to_string(grant.coins), skin::kHeading, kLeft, {265.0f, 95.0f},
                 {280.0f, 70.0f})
        ->SetFontStyle(engine::FontStyle::Bold);
    // The contents take the card's middle; the price sits under them, on the right.
    engine::GameObject* contents = engine::GameObject::CreateUI("contents", card);
    // Stretched over the whole card, so positions inside the group count from the same left edge
    // as the coin's, and the first picture lines up with the coin at 80.
    ui::Stretch(contents);
    BundleContents(contents->transform(), grant);
  } else {
    skin::CoinIcon("coin", card, kLeft, {95.0f, 0.0f}, 120.0f);
    skin::TextAt("coins", card, std::to_string(grant.coins), skin::kTitle, kLeft, {370.0f, 20.0f}, {360.0f, 90.0f})
        ->SetFontStyle(engine::FontStyle::Bold);
    skin::TextAt("title", card, Heading(offer.type), skin::kSmall, kLeft, {370.0f, -50.0f}, {400.0f, 50.0f},
                 skin::kTextDim);
  }

  // In a bundle the button's top lies at -135 + 60 = -75, just under the row of amounts, whose
  // boxes end at -52 - 22 = -74. Moving either one needs the other checked.
  const Vector2 buyAt = bundle ? Vector2{-170.0f, -135.0f} : Vector2{-170.0f, 0.0f};
  engine::Button* buy = skin::MakeButton("buy button", card, "", ButtonStyle::Good, kRight, buyAt, kBuySize);
  auto* controller = object->AddComponent<Card>();
  controller->_productType = offer.type;
  controller->purchaseBtn = buy;
  controller->productPricesTex =
      skin::TextAt("price", buy->transform(), "", skin::kButtonText, kCentre, {0.0f, 0.0f}, {260.0f, 100.0f});
  // Any limit from 0 up counts as limited. An unlimited offer still passes -1 on as its maximum,
  // so that number means something only when this flag is set.
  controller->isPurchaseLimited = offer.limit >= 0;
  controller->maxPurchaseCnt = offer.limit;
  controller->isDifferentPurchased = offer.boughtLayout;
  if (offer.boughtLayout) {
    // Same anchor, position and size as the buy button, so one can take the other's place. It
    // starts hidden, and the controller gets both objects to switch between.
    engine::Image* bought = skin::InsetBox("bought", card, kRight, buyAt, kBuySize);
    bought->SetRaycastTarget(false);
    skin::TextAt("text", bought->transform(), "Purchased", skin::kBody, kCentre, {0.0f, 0.0f}, {260.0f, 100.0f},
                 skin::kTextDim);
    bought->gameObject()->SetActive(false);
    controller->beforePurchase = buy->gameObject();
    controller->afterPurchase = bought->gameObject();
  }
  return controller;
}

// A scroll view filling its parent whose content stacks the cards from the top.
struct CardList {
  engine::ScrollRect* scroll;
  Transform* content;
};

// The caller still has to trim the returned view, since it starts out filling the parent.
CardList MakeCardList(Transform* parent) {
  engine::ScrollRect* scroll = ui::VerticalScroll(parent, true);
  engine::GameObject* content = scroll->content()->gameObject();
  auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
  stack->SetSpacing(kCardGap);
  stack->SetPadding({0.0f, 0.0f, kCardGap, kCardGap});
  stack->SetChildAlignment(engine::TextAnchor::UpperCenter);
  // Sizes the content to its stack, which gives the view something to scroll: the page's seven
  // bundles and seven packs with their gaps come to 4792.
  content->AddComponent<engine::ContentSizeFitter>();
  return {scroll, content->transform()};
}

} // namespace

VelmoUtils::UIPageBase* PlaceMainShopPage(Transform* content) {
  engine::GameObject* object = ui::Group("shop page", content);
  // Switched off before any component is added, because components on an inactive object wake only
  // when it is switched on, and by then their fields are set. The page is returned still off.
  object->SetActive(false);
  object->AddComponent<engine::CanvasGroup>();
  constexpr float kTitleBand = 150.0f;
  skin::TextAt("title", object->transform(), "Shop", skin::kTitle, {0.5f, 1.0f},
               {0.0f, -kMainHeaderHeight - kTitleBand / 2}, {900.0f, 110.0f}, skin::kTextGold)
      ->SetFontStyle(engine::FontStyle::Bold);
  auto* page = object->AddComponent<Test_Version::_MainShopPage>();
  const CardList list = MakeCardList(object->transform());
  // Between the title and the menu, so no card slides under the bars.
  engine::RectTransform* view = list.scroll->gameObject()->rectTransform();
  view->SetOffsetMin({0.0f, kMainMenuHeight});
  view->SetOffsetMax({0.0f, -kMainHeaderHeight - kTitleBand});
  for (const Offer& offer : kPageOffers) page->productItemCtrls.emplace_back(MakeCard(list.content, offer));
  page->productScroll = list.scroll;
  return page;
}

void PlaceGameShopPop(Transform* popups, const engine::Prefab& coinPref) {
  constexpr Vector2 kPanel{1040.0f, 1760.0f};
  Transform* panel = skin::ModalPanel(Test_Version::_UIConstants::POP_GAME_SHOP, popups, kPanel, "Shop", {0.0f, 0.0f},
                                      70.0f);
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_GameShopPop>();
  Test_Version::_CoinsDisplay* coins =
      MakeCoinsDisplay("coins display", panel, {0.5f, 1.0f}, {0.0f, -170.0f}, {380.0f, 100.0f});
  pop->coinsPref = coinPref;
  // The counter must have a child named "coin", as the result of the search is used without a
  // check.
  pop->coinsTarget = coins->transform()->Find("coin")->gameObject()->rectTransform();

  const CardList list = MakeCardList(panel);
  engine::RectTransform* view = list.scroll->gameObject()->rectTransform();
  // Measured from the panel's edges. The return button ends 170 above the bottom and the coin
  // counter 220 below the top, so 210 and 240 clear both and leave a view 1310 high.
  view->SetOffsetMin({0.0f, 210.0f});
  view->SetOffsetMax({0.0f, -240.0f});
  // The page's coin packs, in its order.
  for (const Offer& offer : kPageOffers) {
    // These are new cards with controllers of their own, not the page's, so a coin pack sold in
    // both shops has two controllers.
    if (Card::IsCoinPack(offer.type)) pop->productItemCtrls.emplace_back(MakeCard(list.content, offer));
  }
  pop->returnBtn = skin::MakeButton("return button", panel, "Return", ButtonStyle::Secondary, skin::kBottom,
                                    {0.0f, 105.0f}, {400.0f, 130.0f});
}

} // namespace app
