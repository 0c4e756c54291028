/*
 * Lays out four popups about lives and wires each one to its popup class. A builder makes the
 * object tree, puts the popup component on the popup's root object and stores widgets in that
 * component's public fields, which are the link between layout and behaviour. The moving hearts
 * are not placed in the tree: the popups receive them as prefabs that wrap the build functions
 * here. The flying heart's popup is added last, so it comes after the other three among the
 * children.
 */
#include "app/scenes/lives_screens.hpp"

#include <string>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/lives/flying_item_pop.hpp"
#include "game/screens/lives/full_life_pop.hpp"
#include "game/screens/lives/purchase_life_pop.hpp"

namespace app {
namespace {

using Test_Version::_UIConstants;
using engine::Transform;
using engine::Vector2;
using skin::ButtonStyle;
using skin::kBottom;
using skin::kCentre;

constexpr Vector2 kButtonSize{400.0f, 140.0f};
// Where both begin popups have their Play, from the screen's centre.
constexpr Vector2 kBeginPlayAt{0.0f, -480.0f};
// Plain numbers, used only to place the heart's target area, so nothing here follows the begin
// popups if their Play is moved or resized.
constexpr Vector2 kBeginPlaySize{420.0f, 150.0f};
constexpr float kHeartWidth = 120.0f;

// The heart of an advert refill: it swells and fades where the life count is, then goes.
class HeartPuff final : public engine::Component {
 public:
  // Shared by the scaling and the fade, so the heart reaches full size just as it vanishes and is
  // destroyed.
  static constexpr float kSeconds = 0.8f;
  static constexpr float kScale = 1.8f;

 protected:
  // Starts both tweens together; only the fade carries the callback that removes the object.
  void Start() override {
    engine::tween::DOScale(transform(), kScale, kSeconds);
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // With no group there is no fade and so no callback: the heart would grow and then stay.
    // BuildPuff avoids this, since BuildHeart adds the group.
    if (group == nullptr) return;
    // The callback runs 0.8 seconds later, when the heart may already be gone along with its
    // parent. A Ref is captured instead of a raw pointer, and Get() is tested before the destroy.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::tween::DOFade(group, 0.0f, kSeconds)->OnComplete([self] {
      if (engine::GameObject* object = self.Get()) engine::Object::Destroy(object);
    });
  }
};

// Common body of the puff and the flying heart. The canvas group sits on the root, so fading it
// also fades the icon, which is a child.
void BuildHeart(engine::GameObject& root) {
  ui::Place(&root, kCentre, {0.0f, 0.0f}, {kHeartWidth, kHeartWidth});
  root.AddComponent<engine::CanvasGroup>();
  skin::HeartIcon("heart", root.transform(), kCentre, {0.0f, 0.0f}, kHeartWidth);
}

// The heart is built first, as HeartPuff looks for the canvas group in Start.
void BuildPuff(engine::GameObject& root) {
  BuildHeart(root);
  root.AddComponent<HeartPuff>();
}

// ModalPanel returns the inner panel; the popup's root is its parent, and that is where the
// component goes.
void PlacePurchaseLife(Transform* popups) {
  Transform* panel = skin::ModalPanel(_UIConstants::POP_PURCHASE_LIFE, popups, {900.0f, 1100.0f}, "More Lives");
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_PurchaseLifePop>();
  pop->heartPref = engine::Prefab::UI("life puff", BuildPuff);

  engine::Image* lives = skin::InsetBox("lives", panel, kCentre, {0.0f, 230.0f}, {600.0f, 300.0f});
  engine::Image* heart = skin::HeartIcon("heart", lives->transform(), kCentre, {0.0f, 40.0f}, 200.0f);
  // A child of the heart icon, so the number stays centred on it if the heart is moved. The text
  // starts empty and is reached through lifeCntTex.
  pop->lifeCntTex = skin::TextAt("count", heart->transform(), "", skin::kHeading, kCentre, {0.0f, 0.0f},
                                 {180.0f, 120.0f});
  pop->lifeTimerTex = skin::TextAt("timer", lives->transform(), "", skin::kBody, kCentre, {0.0f, -100.0f},
                                   {560.0f, 70.0f}, skin::kTextGold);
  skin::TextAt("text", panel, "Refill your lives and keep playing!", skin::kBody, kCentre, {0.0f, 20.0f},
               {820.0f, 70.0f}, skin::kTextDim);

  // The button's own label is empty because a coin and a separate price text take its place. The
  // coin hangs from the left edge and the price sits 40 right of centre to leave it room.
  engine::Button* purchase =
      skin::MakeButton("purchase button", panel, "", ButtonStyle::Good, kCentre, {0.0f, -130.0f}, kButtonSize);
  skin::CoinIcon("coin", purchase->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, 76.0f);
  pop->costCoinsTex = skin::TextAt("cost", purchase->transform(), "", skin::kButtonText, kCentre, {40.0f, 0.0f},
                                   {260.0f, 100.0f});
  pop->purchaseBtn = purchase;

  engine::Button* reward =
      skin::MakeButton("reward button", panel, "Watch Ad", ButtonStyle::Primary, kCentre, {0.0f, -300.0f}, kButtonSize);
  // Anchored to the button's top right corner, so it keeps its corner if kButtonSize changes.
  engine::Image* badge = skin::InsetBox("left today", reward->transform(), {1.0f, 1.0f}, {-10.0f, -10.0f},
                                        {90.0f, 70.0f});
  pop->lifeRewardCntTex = skin::TextAt("count", badge->transform(), "", skin::kSmall, kCentre, {0.0f, 0.0f},
                                       {90.0f, 60.0f}, skin::kTextGold);
  pop->rewardBtn = reward;

  engine::Text* hint = skin::TextAt("reward fail hint", panel, "No video right now. Try again later.", skin::kSmall,
                                    kBottom, {0.0f, 90.0f}, {820.0f, 60.0f}, skin::kTextWarn);
  // Built switched off, so the popup does not open with a failure message; the component gets the
  // object to switch it on.
  hint->gameObject()->SetActive(false);
  pop->rewardFailHint = hint->gameObject();

  pop->closeBtn = skin::CornerClose(panel);
}

// One popup class serves both the full and the unlimited case. The two differ only in name,
// wording and heart colour, so a layout change here affects both.
void PlaceFullLife(const std::string& name, const std::string& title, const std::string& text,
                   engine::Color heartColor, Transform* popups) {
  Transform* panel = skin::ModalPanel(name, popups, {900.0f, 800.0f}, title);
  auto* pop = panel->parent()->gameObject()->AddComponent<Test_Version::_FullLifePop>();
  skin::HeartIcon("heart", panel, kCentre, {0.0f, 110.0f}, 200.0f, heartColor);
  skin::TextAt("text", panel, text, skin::kBody, kCentre, {0.0f, -60.0f}, {820.0f, 70.0f}, skin::kTextDim);
  pop->playBtn = skin::MakeButton("play button", panel, "Play", ButtonStyle::Primary, kBottom, {0.0f, 130.0f},
                                  kButtonSize);
  pop->closeBtn = skin::CornerClose(panel);
}

void PlaceFlyingItem(Transform* popups) {
  // See-through: the begin popup below takes its touches while the heart flies.
  engine::GameObject* object = skin::PopupObject(_UIConstants::POP_FLYING_ITEM, popups, false);
  engine::GameObject* wrap = engine::GameObject::CreateUI("panel", object->transform());
  // The wrap fills the popup, so the offset of the play area below is measured from the popup's
  // centre.
  ui::Stretch(wrap);
  engine::GameObject* playArea = engine::GameObject::CreateUI("play area", wrap->transform());
  ui::Place(playArea, kCentre, kBeginPlayAt, kBeginPlaySize);
  auto* pop = object->AddComponent<Test_Version::_FlyingItemPop>();
  // Ties three things together: the key that names the group, the transform that marks the place,
  // and the prefab of the heart. The play area has no image or text of its own and serves only as
  // a position and size.
  pop->flyingGroups.push_back(Test_Version::FlyingGroup{Test_Version::_FlyingItemPop::POSITION_KEY_FLY_HEART,
                                                        playArea->transform(),
                                                        engine::Prefab::UI("fly heart", BuildHeart)});
}

} // namespace

void PlaceLivesScreens(Transform* popups) {
  PlacePurchaseLife(popups);
  PlaceFullLife(_UIConstants::POP_FULL_LIFE, "Lives Full", "Your lives are full!", skin::kHeart, popups);
  PlaceFullLife(_UIConstants::POP_UNLIMITED_LIFE, "Unlimited Lives", "Play as much as you like!",
                skin::kHeartUnlimited, popups);
  PlaceFlyingItem(popups);
}

} // namespace app
