#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"
#include "game/data/levels/boss_data.hpp"
#include "game/play/boss/boss_controller.hpp"
#include "game/play/boss/track_controller.hpp"

namespace Test_Version {

// The Boss level's flow: its tracks, the hits on the boss and the end of the mode. Its object
// sits in the stage content's frame, so stage-local cell centres are its tracks' local
// positions; it is active only during a Boss level.
class _BossModeManager final : public engine::Component {
 public:
  // Seconds a hit takes to fly to the boss: distance over this speed.
  static constexpr float kHitSpeed = 20.0f;
  static constexpr float kHitStartDelay = 0.2f;

  int trackCnt = 0;
  // The boss object under the manager, set where the scene is built.
  engine::Ref<_BossController> bossCtrl;
  // Reused from level to level; grown as a level needs more.
  std::vector<engine::Ref<_TrackController>> trackCtrls;

  _BossController* currBossCtrl() const { return bossCtrl.Get(); }
  // The boss's world position; the manager's own when there is no boss.
  engine::Vector3 bossPosition() const;

  void SetBossPosition(engine::Vector3 localPosition);
  // One track per cell list, each with the centres of its cells; starts the mode.
  void CreateTrack(const std::vector<std::vector<Vector2Int>>& pointSet,
                   const std::vector<std::vector<engine::Vector2>>& localPositionSet,
                   const _TrackController::SettleAction& settle);
  // The longest time any track needs; 0 with no track.
  float FillTracks();
  // The live hit points drop now; the boss plays the hit delayTime later (0: next frame).
  void HurtBoss(int damage, float delayTime);
  // The older hit form: hurts at once and sends an effect that nothing waits for.
  void BubbleErased(engine::GameObject* bubble);
  void bossModeOver();

 private:
  engine::ScopedConnection gameEnd_;
  engine::ScopedConnection stepAfter_;
};

} // namespace Test_Version
