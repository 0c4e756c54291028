#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/util/event.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/play/soar/dragon_controller.hpp"

namespace Test_Version {

// The Soar level's scene part, in the stage content's frame: the dragon (whose local positions
// are stage-local cell centres), the shield and the cloud line. It runs the dragon's routines
// and remembers the dragon's cell.
class _SoarModeManager final : public engine::Component {
 public:
  static constexpr const char* kCloudLineOut = "upward_cloudline_out";

  engine::Ref<_DragonController> dragonCtrl;
  engine::Ref<engine::GameObject> shield;
  engine::Ref<engine::Animator> cloudLineStates;
  // A collider that stops shots as a bubble would, on the cell the dragon holds.
  engine::Ref<engine::Transform> cellStop;

  // The dragon's cell; (-1, -1) until the dragon has entered.
  const HexagonPoint& RowCol() const { return _rowCol; }
  void SetRowCol(const HexagonPoint& cell) { _rowCol = cell; }
  engine::Transform* DragonTrans() const;
  // Puts the shot stop on the cell's stage-local centre.
  void StopShotsAt(engine::Vector2 local);

  // Shows the manager and the shield until the level ends.
  void InitializeSoarMode();
  void endSoarMode();
  void EnterMotion(float x, float y, std::function<void()> completeCallback);
  // A track with points starts the climb and returns its handle; none or an empty one runs the
  // callback at once and returns an empty handle.
  engine::RoutineHandle MotionWithTrack(const std::vector<engine::Vector2>* track,
                                        std::function<void()> completeCallback);
  void ExitMotion(std::function<void()> onCompleted);
  // The entry or a climb is still under way.
  bool IsMoving() const { return entry_.IsRunning() || motion_.IsRunning(); }

 private:
  HexagonPoint _rowCol{-1, -1, 0, EraseType::Null};
  engine::RoutineHandle entry_;
  engine::RoutineHandle motion_;
  engine::ScopedConnection endConnection_;
};

} // namespace Test_Version
