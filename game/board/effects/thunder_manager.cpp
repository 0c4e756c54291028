/*
 * Collects chain points in a queue and turns them into timed lightning segments. CreateThunder
 * drains the queue at once and schedules one DrawLink per pair of neighbouring points, so the next
 * chain can be queued while this one is still being drawn. Each segment goes back to
 * ThunderChainPool by a second delayed call.
 */
#include "game/board/effects/thunder_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/model/step_time_curve.hpp"

namespace Test_Version {
namespace {

// The delayed calls outlive the scene; each checks that what it touches is still there.
void DrawLink(const engine::Ref<engine::Transform>& parent, engine::Vector3 at, float rotation) {
  ThunderChainPool* pool = ThunderChainPool::Instance();
  if (pool == nullptr || !parent.IsAlive()) return;
  engine::GameObject* segment = pool->GetPoolObject(parent.Get());
  if (segment == nullptr) return;
  // A segment sits at the end point of its link and is turned to suit the link's direction.
  segment->transform()->SetLocalPosition(at);
  segment->transform()->SetLocalEulerAngles({0.0f, 0.0f, rotation});
  engine::Ref<engine::GameObject> handle(segment);
  DelayToInvoke::DelayToInvokeBySecond(
      [handle] {
        if (ThunderChainPool* owner = ThunderChainPool::Instance()) owner->RecyclePoolObject(handle.Get());
      },
      _ThunderManager::kSegmentSeconds);
}

} // namespace

void _ThunderManager::AddThunderTrack(engine::Vector3 point) {
  isInit = true;
  trackPositions.push(point);
}

void _ThunderManager::CreateThunder(int baseStep, float delayTime) {
  if (!isInit) return;
  if (trackPositions.size() < 2) {
    // A lone point makes no link; dropping it keeps it from becoming the start of the next chain.
    trackPositions = {};
    return;
  }
  const engine::Ref<engine::Transform> parent(transform());
  engine::Vector3 previous = trackPositions.front();
  trackPositions.pop();
  for (int i = 1; !trackPositions.empty(); ++i) {
    const engine::Vector3 point = trackPositions.front();
    trackPositions.pop();
    const float rotation = LinkRotation(point - previous);
    previous = point;
    // With baseStep 2 and three points, the two links take GetStepTime(3) and GetStepTime(4), each
    // plus delayTime.
    DelayToInvoke::DelayToInvokeBySecond([parent, point, rotation] { DrawLink(parent, point, rotation); },
                                         StepTimeCurve::GetStepTime(static_cast<float>(baseStep + i)) + delayTime);
  }
}

// A link going straight up, (0, 1), gives -90; one going right, (1, 0), gives 180.
float _ThunderManager::LinkRotation(engine::Vector3 direction) {
  // SignedAngle gives 0 below a length of 1e-15 and takes + for a cross product of 0 or more.
  return engine::Vector2::SignedAngle({-1.0f, 0.0f}, {direction.x, direction.y});
}

} // namespace Test_Version
