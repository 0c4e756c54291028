#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/util/event.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/play/aim/aim_board.hpp"
#include "game/play/aim/aim_play.hpp"

namespace Test_Version {

class _InputManager;

// The player's aim while dragging: a chain of ray casts from the shoot point that bounces
// off the walls and ends on the first placeable collider, at the nearest free cell; the aim
// line and preview cursor that show it; and the release that fires. Level play owns one and
// reads the polyline and target cell when the shot flies.
class ShotAim final {
 public:
  // Largest aim angle from straight up, degrees.
  static constexpr float kLockedTheta = 70.0f;
  // Length of the whole chain of rays, world units.
  static constexpr float kMaxLength = 40.0f;
  // Where the preview cursor is parked while hidden.
  static constexpr engine::Vector2 kWaitPosition{0.0f, 10000.0f};
  // Guards against a chain of ever shorter bounces in a corner; far more than any board needs.
  static constexpr int kMaxCasts = 64;

  // play and board must outlive the aim. The cursor hangs under the stage content.
  ShotAim(AimPlay& play, const AimBoard& board, engine::Ref<engine::Transform> shootPoint,
          engine::Ref<engine::LineRenderer> hintLine, engine::Ref<engine::Transform> previewCursor);
  ShotAim(const ShotAim&) = delete;
  ShotAim& operator=(const ShotAim&) = delete;

  // Follows the touch events until the aim goes or Unsubscribe is called.
  void Subscribe(_InputManager& input);
  void Unsubscribe();

  void onInputBegan();
  void onInputStay(engine::Vector2 touchPoint);
  void onInputEnded();

  // The normal aim from the shoot position towards the touch point, both world points.
  // Rebuilds trackPositions; row and col are the target cell when it answers true. A contact
  // whose nearest cell lies past a wall settles in the free cell beside the bubble it met.
  bool tryFindSettablePosition(engine::Vector2 shootPosition, engine::Vector2 touchPoint, int& row, int& col);
  void showHintLine();
  void hideHintLine();

  // The aim polyline in world points: the shoot point, each wall hit, the contact. A valid
  // aim always holds at least two.
  const std::vector<engine::Vector2>& trackPositions() const { return trackPositions_; }
  const HexagonPoint& loggedPoint() const { return loggedPoint_; }
  bool canShoot() const { return canShoot_; }
  bool isPressed() const { return isPressed_; }

 private:
  void ShowCursorAt(int row, int col);
  void HideCursor();
  engine::Color LineColor() const;

  AimPlay& play_;
  const AimBoard& board_;
  engine::Ref<engine::Transform> shootPoint_;
  engine::Ref<engine::LineRenderer> hintLine_;
  engine::Ref<engine::Transform> previewCursor_;

  std::vector<engine::Vector2> trackPositions_;
  HexagonPoint loggedPoint_;
  bool canShoot_ = false;
  bool isPressed_ = false;

  engine::ScopedConnection beganConnection_;
  engine::ScopedConnection stayConnection_;
  engine::ScopedConnection endedConnection_;
};

} // namespace Test_Version
