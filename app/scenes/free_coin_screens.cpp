/*
 * Builds the three free-coin popups: the daily offer of coins for a video, the message that sends
 * the player away until tomorrow, and the offer made on leaving the shop. All three take the same
 * steps: a modal panel, the popup component on the panel's parent, the coin prefab and its flight
 * target, then the picture, words and buttons. One prefab and one target serve all three.
 */
#include "app/scenes/free_coin_screens.hpp"

#include "app/scenes/skin.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/free_coins/free_coin_daily.hpp"

namespace app {
namespace {

using Test_Version::_UIConstants;
using engine::Transform;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kCentre;

constexpr Vector2 kButtonSize{400.0f, 140.0f};

void PlaceDailyPop(Transform* popups, const engine::Prefab& coinPref, engine::RectTransform* coinTarget) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_FREE_COINS_DAILY, popups, {900.0f, 900.0f}, "Free Coins");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_FreeCoinDailyPop>();
  // The component is given these two for its coins' flight, so the target has to exist before the
  // popups are built.
  pop->coinPref = coinPref;
  pop->coinTarget = coinTarget;
  skin::CoinIcon("coin", panel, kCentre, {0.0f, 150.0f}, 200.0f);
  // The amount is part of the words here and in the other two popups, so a change of the reward
  // means changing all three lines.
  skin::TextAt("text", panel, "Watch a video for 100 coins!", skin::kBody, kCentre, {0.0f, -20.0f}, {820.0f, 70.0f},
               skin::kTextDim);
  engine::Button* reward = skin::MakeButton("reward button", panel, "Watch Ad", ButtonStyle::Primary, kCentre,
                                            {0.0f, -220.0f}, kButtonSize);
  // Hangs on the button's top right corner: centred 10 in from both edges, the 90 by 70 box stands
  // out 35 to the right and 25 above. As a child of the button it moves with it.
  engine::Image* badge =
      skin::InsetBox("left today", reward->transform(), {1.0f, 1.0f}, {-10.0f, -10.0f}, {90.0f, 70.0f});
  pop->rewardTimesTex = skin::TextAt("count", badge->transform(), "", skin::kSmall, kCentre, {0.0f, 0.0f},
                                     {90.0f, 60.0f}, skin::kTextGold);
  pop->rewardBtn = reward;
  pop->closeBtn = skin::CornerClose(panel);
}

void PlaceDailyCompletePop(Transform* popups, const engine::Prefab& coinPref, engine::RectTransform* coinTarget) {
  Transform* panel =
      skin::ModalPanel(_UIConstants::POP_FREE_COINS_DAILY_COMPLETE, popups, {900.0f, 800.0f}, "Well Done");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_FreeCoinDailyCompletePop>();
  pop->coinPref = coinPref;
  pop->coinTarget = coinTarget;
  skin::CoinIcon("coin", panel, kCentre, {0.0f, 110.0f}, 200.0f);
  skin::TextAt("text", panel, "100 coins! Come back tomorrow for more.", skin::kBody, kCentre, {0.0f, -60.0f},
               {820.0f, 70.0f}, skin::kTextDim);
  // This button and the corner close go into separate fields, so the component can tell them
  // apart.
  pop->continueBtn = skin::MakeButton("continue button", panel, "Continue", ButtonStyle::Good, skin::kBottom,
                                      {0.0f, 130.0f}, kButtonSize);
  pop->closeBtn = skin::CornerClose(panel);
}

void PlaceShopPop(Transform* popups, const engine::Prefab& coinPref, engine::RectTransform* coinTarget) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_FREE_COINS_SHOP, popups, {900.0f, 800.0f}, "Free Coins");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_FreeCoinShopPop>();
  pop->coinPref = coinPref;
  pop->coinTarget = coinTarget;
  skin::CoinIcon("coin", panel, kCentre, {0.0f, 110.0f}, 200.0f);
  skin::TextAt("text", panel, "Leaving already? Watch a video for 100 coins!", skin::kBody, kCentre,
               {0.0f, -60.0f}, {820.0f, 70.0f}, skin::kTextDim);
  // Unlike the daily popup's button this one has no count badge, so there is no count text to hand
  // over.
  pop->rewardBtn = skin::MakeButton("reward button", panel, "Watch Ad", ButtonStyle::Primary, skin::kBottom,
                                    {0.0f, 130.0f}, kButtonSize);
  pop->closeBtn = skin::CornerClose(panel);
}

} // namespace

void PlaceFreeCoinScreens(Transform* popups, const engine::Prefab& coinPref, engine::RectTransform* coinTarget) {
  PlaceDailyPop(popups, coinPref, coinTarget);
  PlaceDailyCompletePop(popups, coinPref, coinTarget);
  PlaceShopPop(popups, coinPref, coinTarget);
}

} // namespace app
