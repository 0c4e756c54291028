/*
 * Ties a booster's effect to a moment in its appear clip. Awake adds an event to the clip,
 * SetPropItemSprite stores the type that event will act on, and OnAnimationEvent passes the event
 * to usePropFunction, which starts the matching animation in _GameManager. That call is given a
 * callback leading to motionVfxAnim, which borrows a trail from MotionVfxPool, flies it to the
 * target and returns it later. The type must be set before the event fires, or the effect is that
 * of the previous type.
 */
#include "game/screens/use_prop/use_prop_item_display.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/screens/use_prop/motion_vfx_pool.hpp"

namespace Test_Version {
namespace {

// Shared by every item for the run; back to false with the process state.
struct SharedState {
  bool isInitAnimEvent = false;
};

SharedState& Shared() { return engine::ProcessStatic<_UsePropItemDisplay, SharedState>(); }

} // namespace

bool _UsePropItemDisplay::isInitAnimEvent() { return Shared().isInitAnimEvent; }

void _UsePropItemDisplay::Awake() {
  engine::Animator* animator = gameObject()->GetComponent<engine::Animator>();
  // Once one item has added the event the others skip it; a second copy in the shared clip would
  // use each booster twice.
  if (animator == nullptr || Shared().isInitAnimEvent) return;
  const engine::AnimatorController* controller = animator->runtimeAnimatorController();
  if (controller == nullptr || controller->FindClip(kAppearClip) == nullptr) {
    engine::Log::Error("booster item '" + gameObject()->name() + "' has no clip '" + kAppearClip +
                       "': its booster would never be used");
    // The flag stays false here, so the next item to wake tries again with its own controller.
    return;
  }
  // The items share one controller, so the event reaches every one of them.
  animator->AddEvent(kAppearClip, kUsePropAt * animator->GetClipLength(kAppearClip), kUsePropEvent);
  Shared().isInitAnimEvent = true;
}

void _UsePropItemDisplay::SetPropItemSprite(PropType propType, const std::string& sprite) {
  currPropType_ = propType;
  if (engine::Image* icon = propIcon.Get()) icon->SetSprite(sprite);
}

bool _UsePropItemDisplay::OnAnimationEvent(std::string_view functionName, const std::string& /*stringParameter*/) {
  // False marks the event as not handled here.
  if (functionName != kUsePropEvent) return false;
  usePropFunction();
  return true;
}

void _UsePropItemDisplay::usePropFunction() {
  _GameManager* game = _GameManager::Instance();
  if (game == nullptr) {
    engine::Log::Error("booster item '" + gameObject()->name() + "': no level controller to use its booster");
    return;
  }
  const engine::Ref<_UsePropItemDisplay> self(this);
  // Level play calls this with a flight time and a target; if the item is gone by then, no trail
  // starts.
  const _GameManager::PropEnterAnimCallback trail = [self](float duration, engine::Vector3 target) {
    if (_UsePropItemDisplay* item = self.Get()) item->motionVfxAnim(duration, target);
  };
  switch (currPropType_) {
    case PropType::Pixie: game->PixiePropEnterAnim(trail); break;
    case PropType::Thunder: game->ThunderPropEnterAnim(trail); break;
    case PropType::Copter: game->CopterPropEnterAnim(trail); break;
    // Any other type, including the initial Null, has no enter animation.
    default: break;
  }
}

engine::Vector3 _UsePropItemDisplay::WorldPosition() const {
  const engine::Transform* item = transform();
  // Trails fly in the world: an item on a screen canvas is where the camera sees that point.
  const engine::Camera* camera = engine::Camera::main();
  if (engine::UILayout::RootCanvas(item) == nullptr || camera == nullptr) return item->position();
  // Scaling turns canvas units into screen pixels: (100, 50) at a factor of 2 becomes (200, 100).
  const engine::Vector2 screen = engine::UILayout::LocalToCanvasPoint(item, {}) * engine::UILayout::ScaleFactor(item);
  const float cameraZ = camera->transform()->position().z;
  // The third value is the depth from the camera. For a camera at z = -10 looking along +z it is
  // 10, which lands the point on the plane z = 0.
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, -cameraZ});
  return {world.x, world.y, 0.0f};
}

void _UsePropItemDisplay::motionVfxAnim(float duration, engine::Vector3 target) {
  MotionVfxPool* pool = MotionVfxPool::Instance();
  engine::GameObject* trail = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  // Only the visual is lost here; the booster's change to the board does not wait on this method.
  if (trail == nullptr) {
    engine::Log::Warning("booster item '" + gameObject()->name() + "': no trail (MotionVfxPool missing or empty)");
    return;
  }
  trail->transform()->SetPosition(WorldPosition());
  const engine::Ref<engine::GameObject> ref(trail);
  // The callbacks hold the trail by Ref and not the item, so a trail still finishes and returns to
  // the pool after its item is gone.
  engine::tween::DOMove(trail->transform(), target, duration)->OnComplete([ref] {
    engine::GameObject* arrived = ref.Get();
    if (arrived == nullptr) return;
    if (auto* animator = arrived->GetComponent<engine::Animator>()) animator->Play(MotionVfxPool::kMoveOutState);
    // The delay leaves the move-out state time to play before the trail is recycled.
    DelayToInvoke::DelayToInvokeBySecond(
        [ref] {
          // Looked up afresh, since the pool may have gone during the delay.
          MotionVfxPool* owner = MotionVfxPool::Instance();
          if (owner != nullptr) owner->RecyclePoolObject(ref.Get());
        },
        kTrailRecycleDelay);
  });
}

} // namespace Test_Version
