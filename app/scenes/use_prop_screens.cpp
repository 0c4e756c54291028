#include "app/scenes/use_prop_screens.hpp"

#include <memory>
#include <string>
#include <utility>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/use_prop/game_use_item_pop.hpp"
#include "game/screens/use_prop/motion_vfx_pool.hpp"
#include "game/screens/use_prop/use_prop_item_display.hpp"

namespace app {
namespace {

using engine::Transform;
using engine::Vector2;
using skin::kCentre;

// The appear clip: the booster is used at 0.8 of it, its trails land 0.6 s later, well before
// the popup leaves (0.2 s item steps, exit at 0.3 n + 1.7 s).
constexpr float kAppearSeconds = 1.0f;
constexpr float kMoveOutSeconds = 0.5f;
constexpr Vector2 kItemSize{250.0f, 290.0f};
constexpr Vector2 kPictureSize{190.0f, 190.0f};
// Trails fly over every bubble.
constexpr int kTrailOrder = 40;
constexpr int kTrailCopies = 8;

// Pops in while its appear clip plays; the caption names the booster the popup gave it.
class UsePropItemView final : public engine::Component {
 public:
  engine::Ref<engine::Animator> states;
  engine::Ref<Test_Version::_UsePropItemDisplay> display;
  engine::Ref<engine::Text> caption;

 protected:
  void Update() override {
    Caption();
    engine::Animator* animator = states.Get();
    if (animator == nullptr) return;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    const float t = info.normalizedTime < 1.0f ? info.normalizedTime : 1.0f;
    // A quick pop to 1.15 then back to 1 over the first half of the clip.
    const float scale = t < 0.25f ? 0.4f + 3.0f * t : t < 0.5f ? 1.15f - 0.6f * (t - 0.25f) : 1.0f;
    if (scale == scale_) return;
    scale_ = scale;
    transform()->SetLocalScale({scale, scale, 1.0f});
  }

 private:
  void Caption() {
    const Test_Version::_UsePropItemDisplay* item = display.Get();
    engine::Text* text = caption.Get();
    if (item == nullptr || text == nullptr || item->currPropType() == shown_) return;
    shown_ = item->currPropType();
    switch (shown_) {
      case Test_Version::PropType::Pixie: text->SetText("Pixie"); break;
      case Test_Version::PropType::Thunder: text->SetText("Thunder"); break;
      case Test_Version::PropType::Copter: text->SetText("Copter"); break;
      default: text->SetText("Booster"); break;
    }
  }

  float scale_ = -1.0f;
  Test_Version::PropType shown_ = Test_Version::PropType::Null;
};

// A trail: a glow that shrinks away as it arrives.
class TrailView final : public engine::Component {
 public:
  engine::Ref<engine::Animator> states;

 protected:
  void Update() override {
    engine::Animator* animator = states.Get();
    if (animator == nullptr) return;
    float scale = 1.0f;
    if (animator->IsInState(Test_Version::MotionVfxPool::kMoveOutState)) {
      const float t = animator->GetCurrentAnimatorStateInfo().normalizedTime;
      scale = t < 1.0f ? 1.0f + 0.8f * t : 0.0f;
    }
    transform()->SetLocalScale({scale, scale, 1.0f});
  }
};

void BuildTrail(engine::GameObject& root) {
  root.AddComponent<engine::SortingGroup>()->SetSortingOrder(kTrailOrder);
  engine::GameObject* glow = engine::GameObject::Create("glow", root.transform());
  AddSlicedSprite(glow, "Sprites/Effects/pixie trail", {0.8f, 0.8f});
  engine::AnimatorController controller;
  controller.name = "trail";
  controller.AddState("idle", 1.0f, true);
  controller.AddState(Test_Version::MotionVfxPool::kMoveOutState, kMoveOutSeconds, false);
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(std::move(controller));
  root.AddComponent<TrailView>()->states = animator;
}

engine::GameObject* MakeItem(int index, Transform* panel, const std::shared_ptr<engine::AnimatorController>& clip) {
  engine::Image* box = skin::InsetBox("item " + std::to_string(index), panel, kCentre, {0, 0}, kItemSize);
  box->SetRaycastTarget(false);
  engine::GameObject* item = box->gameObject();
  engine::Image* picture = ui::Panel("picture", item->transform(), engine::Color::white());
  picture->SetRaycastTarget(false);
  ui::Place(picture->gameObject(), kCentre, {0, 25}, kPictureSize);
  engine::Text* caption = skin::TextAt("caption", item->transform(), "Booster", skin::kSmall, kCentre, {0, -110},
                                       {240, 50}, skin::kTextGold);
  auto* animator = item->AddComponent<engine::Animator>();
  animator->SetController(clip);
  auto* display = item->AddComponent<Test_Version::_UsePropItemDisplay>();
  display->propIcon = picture;
  auto* view = item->AddComponent<UsePropItemView>();
  view->states = animator;
  view->display = display;
  view->caption = caption;
  item->SetActive(false);
  return item;
}

} // namespace

void PlaceUsePropScreens(Transform* popups) {
  // See-through, so the board shows its bubbles changing; the clear guard keeps touches off
  // the window below while the boosters play.
  engine::GameObject* object = skin::PopupObject(Test_Version::_UIConstants::POP_GAME_USE_PROP, popups, false);
  // The first child is the panel the popup's animations work on.
  engine::GameObject* panel = ui::Group("panel", object->transform());
  ui::Stretch(panel);
  engine::Image* guard = ui::Panel("touch guard", panel->transform(), {0.0f, 0.0f, 0.0f, 0.0f});
  ui::Stretch(guard->gameObject());

  // One clip for all three items: the popup's event is added to it once and reaches each.
  auto clip = std::make_shared<engine::AnimatorController>();
  clip->name = "use prop item";
  clip->AddState(Test_Version::_UsePropItemDisplay::kAppearClip, kAppearSeconds, false);
  auto* pop = object->AddComponent<Test_Version::_GameUseItemPop>();
  pop->propSprites = {"Sprites/Bubbles/pixie", "Sprites/Bubbles/thunder", "Sprites/Bubbles/copter"};
  for (int i = 0; i < Test_Version::_GameUseItemPop::kMaxItems; ++i) {
    pop->items.emplace_back(MakeItem(i, panel->transform(), clip));
  }

  engine::GameObject* poolObject = engine::GameObject::Create("MotionVfxPool");
  poolObject->SetActive(false);
  auto* trails = poolObject->AddComponent<Test_Version::MotionVfxPool>();
  trails->poolPref = engine::Prefab("trail", BuildTrail);
  trails->initialCnt = kTrailCopies;
  poolObject->SetActive(true);
}

} // namespace app
