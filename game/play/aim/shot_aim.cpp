/*
 * Turns touches into shots. While the finger is down, each stay event works out the aim again,
 * either by casting a ray that bounces off walls or by asking the play for a booster's range, and
 * stores the polyline, the target cell and whether firing is allowed. The release acts on that
 * stored result without aiming again. The input handlers do nothing while the play holds its shot
 * lock, which the release takes before it starts an action.
 */
#include "game/play/aim/shot_aim.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/input/input_manager.hpp"

namespace Test_Version {
namespace {

constexpr float kBubbleRadius = HexGrid::_bubbleRadius;

// Degrees between the direction and straight up.
float AngleFromUp(engine::Vector2 direction) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp. A direction of (1, 1) has cosine 0.7071 and gives 45 degrees.
  const float cosine = std::clamp(engine::Vector2::Dot(direction.normalized(), {0.0f, 1.0f}), -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f;
}

} // namespace

// The play and the board are held by reference and must outlive the aim. The logged cell starts at
// -1, -1, which is no cell of the board.
ShotAim::ShotAim(AimPlay& play, const AimBoard& board, engine::Ref<engine::Transform> shootPoint,
                 engine::Ref<engine::LineRenderer> hintLine, engine::Ref<engine::Transform> previewCursor)
    : play_(play),
      board_(board),
      shootPoint_(std::move(shootPoint)),
      hintLine_(std::move(hintLine)),
      previewCursor_(std::move(previewCursor)),
      loggedPoint_(-1, -1, 0, EraseType::Null) {}

// The handlers capture this, so they must not be called once the aim is gone.
void ShotAim::Subscribe(_InputManager& input) {
  beganConnection_ = input.onInputBegan.Add([this] { onInputBegan(); });
  stayConnection_ = input.onInputStay.Add([this](engine::Vector2 point) { onInputStay(point); });
  endedConnection_ = input.onInputEnded.Add([this] { onInputEnded(); });
}

void ShotAim::Unsubscribe() {
  beganConnection_.Disconnect();
  stayConnection_.Disconnect();
  endedConnection_.Disconnect();
}

void ShotAim::onInputBegan() {
  if (play_.waitShoot()) return;
  isPressed_ = true;
  if (engine::LineRenderer* line = hintLine_.Get()) {
    // Picked once per press: the line keeps this colour for the whole drag.
    const engine::Color color = LineColor();
    line->SetStartColor(color);
    line->SetEndColor(color);
  }
}

void ShotAim::onInputStay(engine::Vector2 touchPoint) {
  // A press made under the shot lock was never recorded, so its stay events are ignored even after
  // the lock opens.
  if (play_.waitShoot() || !isPressed_) return;
  const engine::Transform* shoot = shootPoint_.Get();
  if (shoot == nullptr) return;
  const engine::Vector3 world = shoot->position();
  const engine::Vector2 s{world.x, world.y};

  const PropType prop = play_.currPropType();
  HexagonPoint cell(-1, -1, 0, EraseType::Null);
  switch (prop) {
    case PropType::Rocket:
      canShoot_ = play_.TryFindBoosterRange(prop, s, touchPoint, trackPositions_, cell);
      HideCursor();
      break;
    case PropType::Missile:
    case PropType::Rainbow:
      canShoot_ = play_.TryFindBoosterRange(prop, s, touchPoint, trackPositions_, cell);
      // Written only for a valid aim; after a refused one the old cell remains, but canShoot_
      // keeps it from being used.
      if (canShoot_) loggedPoint_ = HexagonPoint(cell.row(), cell.col(), 0, EraseType::Null);
      HideCursor();
      break;
    case PropType::Bang:
      canShoot_ = play_.TryFindBoosterRange(prop, s, touchPoint, trackPositions_, cell);
      if (canShoot_) {
        loggedPoint_ = HexagonPoint(cell.row(), cell.col(), 0, EraseType::Null);
        ShowCursorAt(cell.row(), cell.col());
      } else {
        HideCursor();
      }
      break;
    default: {
      int row = -1;
      int col = -1;
      canShoot_ = tryFindSettablePosition(s, touchPoint, row, col);
      if (canShoot_) {
        loggedPoint_ = HexagonPoint(row, col, 0, EraseType::Null);
        ShowCursorAt(row, col);
      } else {
        HideCursor();
      }
      break;
    }
  }

  // Visibility depends on the points and not on canShoot_: a normal aim refused at an Unplaceable
  // collider still shows its path.
  if (trackPositions_.size() < 2) {
    hideHintLine();
  } else {
    showHintLine();
  }
  if (!canShoot_) play_.ClearBoosterPreview();
}

void ShotAim::onInputEnded() {
  if (play_.waitShoot() || !isPressed_) return;
  // The press and its previews are cleared before canShoot_ is tested, so a refused aim is tidied
  // up too.
  isPressed_ = false;
  hideHintLine();
  HideCursor();
  if (!canShoot_) return;
  // A valid aim is spent by one release, even when the game state below stops the shot.
  canShoot_ = false;
  // Play stopped while the finger was down (a pause, the level's end): the touch is released,
  // but a popup over the board must not fire a shot nor spend a step.
  if (_ApplicationModel::CurrGameState() != GameState::Playing) return;
  // Locked before the action starts, so input arriving meanwhile cannot start a second one.
  play_.SetWaitShoot(true);
  const PropType prop = play_.currPropType();
  switch (prop) {
    case PropType::Rocket:
    case PropType::Missile:
    case PropType::Bang:
    case PropType::Rainbow:
      play_.UseBooster(prop);
      break;
    default:
      play_.shootBubble(loggedPoint_.row(), loggedPoint_.col());
      break;
  }
}

// Follows the shot from wall to wall, adding a point at each contact, until it meets a Placeable
// collider with a free cell. A false result may still leave points behind for the hint line.
bool ShotAim::tryFindSettablePosition(engine::Vector2 shootPosition, engine::Vector2 touchPoint, int& row,
                                      int& col) {
  row = -1;
  col = -1;
  trackPositions_.clear();
  engine::Vector2 direction = touchPoint - shootPosition;
  // A touch on the shoot point gives no direction to cast along.
  if (direction.magnitude() < 1e-15f) return false;
  // A refusal up to here leaves the polyline empty, so no line is drawn.
  if (AngleFromUp(direction) > kLockedTheta) return false;
  direction = direction.normalized();
  trackPositions_.push_back(shootPosition);

  // Rays skip the collider they start in: a reflected ray starts on its wall.
  const engine::ScopedQueriesStartInColliders rays(false);
  // The length is shared by all the casts, each wall hit taking off its distance; kMaxCasts also
  // ends a path of many very short bounces.
  float remaining = kMaxLength;
  for (int cast = 0; remaining > 0.0f && cast < kMaxCasts; ++cast) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(trackPositions_.back(), direction, remaining);
    // The missed leg adds no point, so a miss on the first cast leaves one point and no line.
    if (!hit) return false;
    const engine::Collider2D* collider = hit.collider.Get();
    if (collider->CompareTag("Placeable")) {
      int hitRow = -1;
      int hitCol = -1;
      if (!board_.tryGetSettableRowCol(hit.point, hitRow, hitCol)) {
        // The lower corner of a bubble at a wall has its nearest cell past the wall: the shot
        // settles beside that bubble instead. An occupied nearest cell still refuses the aim.
        if (HexGrid::isVaildRowCol(hitRow, hitCol)) return false;
        const engine::Vector3 centre = collider->transform()->position();
        if (!board_.tryGetSettableBeside(hit.point, {centre.x, centre.y}, hitRow, hitCol)) return false;
      }
      // A contact this close to the last point replaces it, which avoids a very short final leg.
      if (engine::Vector2::Distance(hit.point, trackPositions_.back()) < kBubbleRadius) {
        // Replacing the shoot point itself would leave a one-point aim the flight cannot follow.
        if (trackPositions_.size() == 1) return false;
        trackPositions_.back() = hit.point;
      } else {
        trackPositions_.push_back(hit.point);
      }
      row = hitRow;
      col = hitCol;
      return true;
    }
    // Added before the tag is tested, so the line reaches the collider that refuses the aim.
    trackPositions_.push_back(hit.point);
    if (collider->CompareTag("Unplaceable")) return false;
    remaining -= hit.distance;
    // Mirrors the direction about the wall: (0.6, 0.8) against normal (-1, 0) gives along = -0.6
    // and a new direction of (-0.6, 0.8), still of length 1.
    const float along = engine::Vector2::Dot(direction, hit.normal);
    direction = direction - hit.normal * (2.0f * along);
  }
  // The length or the casts ran out before a bubble was met.
  return false;
}

void ShotAim::showHintLine() {
  engine::LineRenderer* line = hintLine_.Get();
  if (line == nullptr) return;
  line->SetPositionCount(trackPositions_.size());
  for (std::size_t i = 0; i < trackPositions_.size(); ++i) {
    line->SetPosition(i, {trackPositions_[i].x, trackPositions_[i].y, 0.0f});
  }
}

void ShotAim::hideHintLine() {
  if (engine::LineRenderer* line = hintLine_.Get()) line->SetPositionCount(0);
}

void ShotAim::ShowCursorAt(int row, int col) {
  engine::Transform* cursor = previewCursor_.Get();
  if (cursor == nullptr) return;
  const engine::Vector2 centre = board_.getBubbleLocalPosition(row, col);
  // The cursor keeps its own z, so only its place in the plane changes.
  cursor->SetLocalPosition({centre.x, centre.y, cursor->localPosition().z});
}

void ShotAim::HideCursor() {
  engine::Transform* cursor = previewCursor_.Get();
  if (cursor == nullptr) return;
  // The cursor is hidden by parking it at kWaitPosition; it is not deactivated.
  cursor->SetLocalPosition({kWaitPosition.x, kWaitPosition.y, cursor->localPosition().z});
}

engine::Color ShotAim::LineColor() const {
  // Boosters draw a white line whatever bubble is in front; an empty shooter falls through to
  // white below.
  if (play_.currPropType() != PropType::Null) return {1.0f, 1.0f, 1.0f, 1.0f};
  switch (play_.StandbyColor()) {
    case BubbleColor::Red:
      return _BubbleConstants::HintRed;
    case BubbleColor::Yellow:
      return _BubbleConstants::HintYellow;
    case BubbleColor::Blue:
      return _BubbleConstants::HintBlue;
    case BubbleColor::Green:
      return _BubbleConstants::HintGreen;
    case BubbleColor::Purple:
      return _BubbleConstants::HintPurple;
    default:
      return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

} // namespace Test_Version
