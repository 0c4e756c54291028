// The in-level boosters on level play's side: their aims and the cells they light, and their
// uses, which spend no step and end the turn as a shot's erase wave does.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/math/quaternion.hpp"
#include "engine/physics2d/collider_2d.hpp"
#include "engine/services/haptics.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "framework/curves/spiral.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "game/play/props/gaming_prop_manager.hpp"

namespace Test_Version {

namespace {

// The code aims an in-level booster, lights the cells it would hit, then spends it and erases
// them. While aiming, TryFindBoosterRange picks one finder per kind; the finder fills
// boosterTrack_ with the path and boosterRange_ with cell keys, and lightRange turns those keys
// into removeSet, the cells lit on the board. UseBooster works from that stored result: it turns
// removeSet into timed erase items, consumes the booster, plays its object and passes the items to
// eraseBoosterRange. A use therefore needs a successful aim before it, with boosterTrack_,
// boosterPoint_ and removeSet still holding that aim's values.
constexpr float kStepSeconds = 0.05f;
// The Rocket's wave: a step per two cell widths from the shoot point.
constexpr float kRocketStepsPerUnit = 0.25f;
// The Rainbow's trails: the spiral's turn, share of the distance, shape and points.
constexpr float kRushTurnDegrees = 40.0f;
// The first leg of a trail covers 0.65 of the origin-to-cell distance, measured along the turned
// direction and not along the straight line.
constexpr float kRushSpan = 0.65f;
constexpr float kRushSpiralK = 0.2f;
constexpr float kRushSpiralPeriods = 2.0f;
constexpr int kRushSpiralSteps = 30;
constexpr float kRushHapticIntensity = 0.15f;
constexpr float kRushHapticSharpness = 0.4f;

// Packs a cell into the one-integer form that boosterRange_ and removeSet hold;
// HexGrid::hashKeyToRowCol unpacks it again.
int KeyOf(int row, int col) { return HexGrid::rowColToHashKey(row, col); }

// Degrees between the direction and straight up.
float AngleFromUp(engine::Vector2 direction) {
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
  // so it is clamped first.
  const float cosine = std::clamp(engine::Vector2::Dot(direction.normalized(), {0.0f, 1.0f}), -1.0f, 1.0f);
  // The factor turns radians into degrees. The result runs from 0 for straight up to 180 for
  // straight down and has no sign; the Rocket adds the side itself.
  return std::acos(cosine) * 57.29578f;
}

// The opening of every booster aim: a touch on the shoot point gives no direction, and an aim
// steeper than the shot's limit is refused.
bool AimAllowed(engine::Vector2 direction) {
  // A direction this short has no usable angle, so it is refused before anything normalises it.
  if (direction.magnitude() < 1e-15f) return false;
  // The limit itself still counts as allowed. Both sides are in degrees.
  return AngleFromUp(direction) <= _GameManager::_lockedTheta;
}

// The bubble a "Placeable" hit met; nullptr for the other placeable colliders (the strip
// along the top of the board).
_BubbleBaseController* HitBubble(const engine::RaycastHit2D& hit) {
  // The collider is read through a reference that may be empty, so a hit without one gives the
  // same nullptr as a hit on something that is no bubble.
  const engine::Collider2D* collider = hit.collider.Get();
  return collider != nullptr ? collider->gameObject()->GetComponent<_BubbleBaseController>() : nullptr;
}

// The booster manager, or, without one, the booster spent through the model alone so the
// turn still ends.
_GamingPropManager* ConsumeBooster(PropType type) {
  // With a manager, it is the manager's ConsumePropItem that is called and UseProp is not called
  // here. A nullptr result tells the callers to run the level's part at once.
  if (_GamingPropManager* props = _GamingPropManager::Instance()) {
    props->ConsumePropItem();
    return props;
  }
  engine::Log::Error("booster " + std::to_string(static_cast<int>(type)) +
                     ": no _GamingPropManager in the scene; the booster acts at once, without its object");
  _ApplicationModel::UseProp(type);
  return nullptr;
}

// Lifts the 2D track onto the z = 0 plane, since the booster object is moved with 3D points. The
// order is kept, so the flight runs from the shoot point to the last point.
std::vector<engine::Vector3> Track3D(const std::vector<engine::Vector2>& track) {
  std::vector<engine::Vector3> points;
  points.reserve(track.size());
  for (const engine::Vector2& point : track) points.push_back({point.x, point.y, 0.0f});
  return points;
}

// The booster object flies the polyline, then plays; the level's part runs as it goes off.
// A manager that is gone by then is skipped rather than leaving the turn waiting.
void FlyAndPerform(_GamingPropManager* props, const std::vector<engine::Vector2>& track, PropType type,
                   std::function<engine::Vector3()> target, std::function<void()> then) {
  // The target is a function and not a point, so the position is worked out when the booster
  // arrives. The manager is likewise looked up again there, because the one that launched the
  // flight may be gone.
  auto arrive = [type, target = std::move(target), then = std::move(then)] {
    if (_GamingPropManager* manager = _GamingPropManager::Instance()) {
      // The Bang and the Rainbow pass no target function and so perform with a zero vector.
      manager->PropItemPerform(type, target ? target() : engine::Vector3{}, then);
    } else {
      then();
    }
  };
  if (props != nullptr) {
    props->ShootPropItem(Track3D(track), std::move(arrive));
  } else {
    // Without a manager the arrival runs inside this call, so the erase may have started before
    // FlyAndPerform returns to its caller.
    arrive();
  }
}

} // namespace

// --- Selection ---

void _GameManager::changeInGameProp(int propType) {
  // Choosing the kind that is already current returns before the log, so repeated taps leave a
  // single event.
  if ((propType & 0xFF) == static_cast<int>(currPropType_)) return;
  currPropType_ = static_cast<PropType>(propType);
  PlayEventLog::Record("booster", {{"prop", propType}});
}

// --- Aims ---

bool _GameManager::TryFindBoosterRange(PropType type, engine::Vector2 shootPosition, engine::Vector2 touchPoint,
                                       std::vector<engine::Vector2>& track, HexagonPoint& cell) {
  // The finders get -1 as "no cell" and overwrite it on success. The Rocket takes no row or
  // column, as it has a beam and not a single target.
  int row = -1;
  int col = -1;
  bool found = false;
  switch (type) {
    case PropType::Rocket:
      found = tryFindRocketRange(shootPosition, touchPoint);
      break;
    case PropType::Missile:
      found = tryFindMissileRange(shootPosition, touchPoint, row, col);
      break;
    case PropType::Bang:
      found = tryFindBangRange(shootPosition, touchPoint, row, col);
      break;
    case PropType::Rainbow:
      found = tryFindRainbowRange(shootPosition, touchPoint, row, col);
      break;
    default:
      // A kind without an aim returns false with an empty track, so the caller can't draw the path
      // of an earlier aim.
      boosterTrack_.clear();
      break;
  }
  // The Rocket has already stored its own cell in boosterPoint_. A failed aim leaves the earlier
  // cell there, so the cell handed back means something only when the result is true.
  if (found && type != PropType::Rocket) boosterPoint_ = HexagonPoint(row, col, 0, EraseType::Null);
  // The track is handed back on failure too: a walk that ends on an "Unplaceable" collider still
  // returns its points up to there.
  track = boosterTrack_;
  cell = boosterPoint_;
  return found;
}

// Puts out the hint of each cell lit by lightRange and forgets the cells. A cell whose bubble has
// gone since is passed over. The finders don't call this on a refused aim, so hints from the last
// good aim stay until this runs or another aim relights the board.
void _GameManager::ClearBoosterPreview() {
  for (const int key : removeSet) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (_BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col)) bubble->HidePreviewHint();
  }
  removeSet.clear();
}

// Tests a circle against an upright rectangle by the gap between the circle's centre and the
// rectangle on each axis, zero where the centre lies within its span. With radius 0.5, a rectangle
// centred at (0, 3) with half size (1, 3) and a circle at (1.3, 1), the gaps are 0.3 and 0, and
// 0.09 < 0.25 is a hit. At x = 1.5 the circle only touches, 0.25 < 0.25 fails, and it is a miss.
bool _GameManager::interSection(engine::Vector2 centre, float radius, engine::Vector2 rectCentre,
                                engine::Vector2 halfSize) {
  const float ex = std::max(std::abs(rectCentre.x - centre.x) - halfSize.x, 0.0f);
  const float ey = std::max(std::abs(rectCentre.y - centre.y) - halfSize.y, 0.0f);
  return ex * ex + ey * ey < radius * radius;
}

// Visits the hexagon of cells within the radius of a centre, the centre included: 7 cells for
// radius 1, 19 for radius 2. The checker is called for positions off the board as well, so it must
// do its own bounds test. Cells come in order of dq, then dr, not row by row.
void _GameManager::findRangeWithAxial(int ctrRow, int ctrCol, int radius, const std::function<bool(int, int)>& checker,
                                      const std::function<void(int, int)>& pass) {
  // Turns the offset column into an axial one by taking off half the row, rounded down, because
  // odd rows are shifted by half a cell. In axial form, steps of dq and dr mean the same on even
  // and odd rows.
  const int q0 = ctrCol - (ctrRow >> 1);
  for (int dq = -radius; dq <= radius; ++dq) {
    // The limits on dr cut the corners off the square, leaving a hexagon. With radius 1, dq = -1
    // allows dr 0 to 1, dq = 0 allows -1 to 1, and dq = 1 allows -1 to 0.
    for (int dr = std::max(-radius, -dq - radius); dr <= std::min(radius, -dq + radius); ++dr) {
      const int row = ctrRow + dr;
      // Back to an offset column, with the shift of the new row. From centre (3, 2), q0 is 1; dq =
      // 0 and dr = 1 give row 4 and column 0 + 1 + 2 = 3.
      const int col = dq + q0 + (row >> 1);
      if (checker(row, col) && pass) pass(row, col);
    }
  }
}

// Collects the occupied cells around the landing cell, leaving out the landing cell itself. The
// result is empty when nothing stands within kBangRadius.
std::vector<int> _GameManager::_getBangPropRange(int row, int col) const {
  std::vector<int> keys;
  findRangeWithAxial(
      row, col, kBangRadius,
      [this, row, col](int r, int c) {
        // IsStorable comes before Exist, so the matrix is asked only about cells it can hold; the
        // hexagon may reach past the board's edges.
        return !(r == row && c == col) && MatrixTable<_BubbleBaseController>::IsStorable(r, c) &&
               board_.bubbleMatrix.Exist(r, c);
      },
      [&keys](int r, int c) { keys.push_back(KeyOf(r, c)); });
  return keys;
}

// Follows the aim ray from the shoot point, bouncing off walls until it meets a "Placeable"
// collider, and returns true with that hit. The track then holds the start and the bounces but not
// the hit point, which the caller adds with endBoosterTrack. It returns false for a refused aim, a
// ray that meets nothing, an "Unplaceable" collider, or a spent length or cast count.
bool _GameManager::boosterWalk(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row, int& col,
                               engine::RaycastHit2D& hit) {
  // Cleared before the aim is checked, so a refused aim leaves no old path behind.
  boosterTrack_.clear();
  row = -1;
  col = -1;
  engine::Vector2 direction = mousePosition - shootPosition;
  if (!AimAllowed(direction)) return false;
  boosterTrack_.push_back(shootPosition);
  direction = direction.normalized();
  // Rays skip the collider they start in: a reflected ray starts on its wall.
  const engine::ScopedQueriesStartInColliders rays(false);
  // All the segments share this length, so each bounce shortens what is left for the rest; the
  // cast count also ends paths made of very short segments.
  float remaining = ShotAim::kMaxLength;
  for (int cast = 0; remaining > 0.0f && cast < ShotAim::kMaxCasts; ++cast) {
    hit = engine::Physics2D::Raycast(boosterTrack_.back(), direction, remaining);
    if (!hit) return false;
    const engine::Collider2D* collider = hit.collider.Get();
    if (collider->CompareTag("Placeable")) return true;
    boosterTrack_.push_back(hit.point);
    if (collider->CompareTag("Unplaceable")) return false;
    remaining -= hit.distance;
    // Mirrors the direction on the wall and keeps its length. Direction (0.6, 0.8) on a wall with
    // normal (-1, 0) has a dot product of -0.6 and becomes (-0.6, 0.8).
    direction = direction - hit.normal * (2.0f * engine::Vector2::Dot(direction, hit.normal));
  }
  return false;
}

// Closes the track at the hit. A point nearer than one bubble radius to the last one replaces it,
// so the track doesn't end in a tiny segment; otherwise it is appended.
void _GameManager::endBoosterTrack(engine::Vector2 point) {
  if (!boosterTrack_.empty() && engine::Vector2::Distance(point, boosterTrack_.back()) < _bubbleRadius) {
    boosterTrack_.back() = point;
  } else {
    boosterTrack_.push_back(point);
  }
}

// Makes the lit cells match boosterRange_. With cells A and B lit and B and C in the range, B and
// C are shown, A is hidden, and removeSet becomes B and C. An empty range puts everything out.
void _GameManager::lightRange() {
  std::unordered_set<int> lit;
  lit.reserve(boosterRange_.size());
  for (const int key : boosterRange_) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (_BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col)) bubble->ShowPreviewHint();
    lit.insert(key);
  }
  for (const int key : removeSet) {
    // A cell in both sets is skipped, or this pass would hide the hint that was just shown.
    if (lit.contains(key)) continue;
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    if (_BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col)) bubble->HidePreviewHint();
  }
  removeSet = std::move(lit);
}

// Lights the bubbles under a straight beam from the shoot point. The beam isn't reflected, so
// boosterWalk is not used. The bubbles are turned into the beam's own frame and tested there
// against a fixed rectangle.
bool _GameManager::tryFindRocketRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition) {
  boosterTrack_.clear();
  const engine::Vector2 d = mousePosition - shootPosition;
  if (!AimAllowed(d)) return false;
  const float angle = AngleFromUp(d);
  // A positive turn about z is counter-clockwise, so aims to the left are positive. An offset of
  // (-1, 1) gives +45 degrees and (1, 1) gives -45.
  const float signedAngle = d.x <= 0.0f ? angle : -angle;
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(signedAngle, {0.0f, 0.0f, 1.0f});
  if (_GamingPropManager* props = _GamingPropManager::Instance()) props->SetPropRotate(turn);

  // Turning the bubbles back by the aim angle stands the beam upright, which interSection needs
  // because its rectangle has no rotation.
  const engine::Quaternion back = turn.inverse();
  const engine::Transform* shoot = shootPoint.Get();
  boosterRange_.clear();
  bool first = true;
  // Both end rows are scanned, topRow included.
  for (int row = board_.baseRow; row <= board_.topRow; ++row) {
    for (int col = 0; col < _maxShownCol; ++col) {
      const _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(row, col);
      if (bubble == nullptr) continue;
      const engine::Vector3 world = bubble->transform()->position();
      const engine::Vector3 local = shoot != nullptr
                                        ? shoot->InverseTransformPoint(world)
                                        : world - engine::Vector3{shootPosition.x, shootPosition.y, 0.0f};
      const engine::Vector3 p = back * local;
      if (!interSection({p.x, p.y}, _bubbleRadius, kRocketBeamCentre, kRocketBeamHalfSize)) continue;
      // The first bubble found, in the lowest row and then the lowest column, becomes
      // boosterPoint_. It is not necessarily the one nearest the shoot point.
      if (first) {
        boosterPoint_ = HexagonPoint(row, col, 0, EraseType::Null);
        first = false;
      }
      boosterRange_.push_back(KeyOf(row, col));
    }
  }
  // Runs for an empty range as well, so a beam swung off the bubbles puts out its old hints.
  lightRange();

  const engine::Vector2 direction = d.normalized();
  boosterTrack_.push_back(shootPosition);
  // As the other aims' rays, it passes out of anything the shoot point stands in.
  const engine::ScopedQueriesStartInColliders rays(false);
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(shootPosition, direction, kRocketRayLength);
  // A ray that meets nothing still shows the whole beam.
  boosterTrack_.push_back(hit ? hit.point : shootPosition + direction * kRocketRayLength);
  // removeSet was just rebuilt from this beam, so the aim succeeds only if at least one bubble is
  // under it.
  return !removeSet.empty();
}

// Lights the whole row of the bubble the walk ends on. Hitting the top strip fails, since there is
// no bubble to take a row from.
bool _GameManager::tryFindMissileRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row,
                                       int& col) {
  engine::RaycastHit2D hit;
  if (!boosterWalk(shootPosition, mousePosition, row, col, hit)) return false;
  const _BubbleBaseController* target = HitBubble(hit);
  if (target == nullptr) return false;
  row = target->RowCol().row();
  col = target->RowCol().col();
  boosterRange_.clear();
  for (int c = 0; c < _maxShownCol; ++c) {
    if (MatrixTable<_BubbleBaseController>::IsStorable(row, c) && board_.bubbleMatrix.Exist(row, c)) {
      boosterRange_.push_back(KeyOf(row, c));
    }
  }
  lightRange();
  endBoosterTrack(hit.point);
  return true;
}

// Finds the cell where a shot would settle at the hit and lights the bubbles around it. The top
// strip is a valid hit here, unlike for the Missile and the Rainbow. It succeeds even when the
// range is empty, so the Bang can be released with nothing lit.
bool _GameManager::tryFindBangRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row,
                                    int& col) {
  engine::RaycastHit2D hit;
  if (!boosterWalk(shootPosition, mousePosition, row, col, hit)) return false;
  int landingRow = -1;
  int landingCol = -1;
  if (!boardAim_->tryGetSettableRowCol(hit.point, landingRow, landingCol)) return false;
  row = landingRow;
  col = landingCol;
  endBoosterTrack(hit.point);
  boosterRange_ = _getBangPropRange(row, col);
  lightRange();
  return true;
}

// Takes the colour of the bubble that was hit and lights the bubbles having that colour within
// kRainbowRows rows from baseRow up; matches higher on the board are left out.
bool _GameManager::tryFindRainbowRange(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row,
                                       int& col) {
  engine::RaycastHit2D hit;
  if (!boosterWalk(shootPosition, mousePosition, row, col, hit)) return false;
  _BubbleBaseController* target = HitBubble(hit);
  if (target == nullptr) return false;
  endBoosterTrack(hit.point);
  row = target->RowCol().row();
  col = target->RowCol().col();
  const BubbleColor color = target->BubbleColor();
  // A bubble without a colour can't choose a range. The track and cell are already set by now, but
  // the lit cells stay as they were.
  if (color == BubbleColor::Null) return false;
  boosterRange_.clear();
  for (int r = board_.baseRow; r < board_.baseRow + kRainbowRows; ++r) {
    for (int c = 0; c < _maxShownCol; ++c) {
      _BubbleBaseController* bubble = board_.GetBubbleCtrlAt(r, c);
      if (bubble != nullptr && bubble->HasColor(color)) boosterRange_.push_back(KeyOf(r, c));
    }
  }
  lightRange();
  return true;
}

// --- Uses ---

int _GameManager::RocketSteps(float distance) {
  // nearbyint rounds halves to the even integer in the default rounding mode.
  return static_cast<int>(std::nearbyint(distance * kRocketStepsPerUnit / _bubbleRadius));
}

// Runs the released booster from the values its last aim left. Input is locked first, since the
// flight and the erase take several frames.
void _GameManager::UseBooster(PropType type) {
  if (GameWindowPlay* window = GameWindow()) window->LockOperation();
  PlayEventLog::Record("booster used",
                       {{"prop", static_cast<int>(type)}, {"row", boosterPoint_.row()}, {"col", boosterPoint_.col()}});
  switch (type) {
    case PropType::Rocket:
      usingRocketAnim();
      break;
    case PropType::Missile:
      usingMissileAnim();
      break;
    case PropType::Bang:
      usingBangAnim();
      break;
    case PropType::Rainbow:
      usingRainbowAnim();
      break;
    default:
      // Only the four aims above let a release through; give the turn back if one slips by.
      engine::Log::Warning("UseBooster: " + std::to_string(static_cast<int>(type)) + " is no in-level booster");
      if (GameWindowPlay* window = GameWindow()) window->UnlockOperation();
      waitShoot_ = false;
      break;
  }
}

// Copies the lit cells into erase items, each delayed by its step count times kStepSeconds, so a
// cell 3 steps away goes 0.15 seconds after the start. The items stand on their own, which is why
// the callers can clear removeSet before the wave runs.
std::vector<EraseItem> _GameManager::boosterEraseItems(const std::function<int(int row, int col)>& steps) const {
  std::vector<int> keys(removeSet.begin(), removeSet.end());
  // Key order (row, then column) keeps the wave's record the same from run to run.
  std::sort(keys.begin(), keys.end());
  std::vector<EraseItem> items;
  items.reserve(keys.size());
  for (const int key : keys) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    items.push_back({key, EraseType::Thorough, static_cast<float>(steps(row, col)) * kStepSeconds});
  }
  return items;
}

// Starts the erase wave, with the delay put before the items' own delays. Normally the turn goes
// on once the objects in _processObjects are done.
void _GameManager::eraseBoosterRange(std::vector<EraseItem> items, float delay) {
  // Each bubble puts its hint out as it answers its request.
  eraseEffectItems(std::move(items), delay, -1, -1);
  // Nothing to wait for (an empty range, or every bubble refused): the turn goes on now.
  if (_processObjects.empty()) checkDropBubbles();
}

// The Rocket performs where it is, without a flight, and its wave spreads from the shoot point and
// not from boosterPoint_.
void _GameManager::usingRocketAnim() {
  engine::Vector2 origin{};
  if (const engine::Transform* shoot = shootPoint.Get()) {
    const engine::Vector3 world = shoot->position();
    // getBubbleLocalPosition gives points in the stage content's space, so the shoot point is
    // brought into that space before distances are taken.
    if (const engine::Transform* content = board_.stageContent.Get()) {
      const engine::Vector3 local = content->InverseTransformPoint(world);
      origin = {local.x, local.y};
    } else {
      origin = {world.x, world.y};
    }
  }
  std::vector<EraseItem> items = boosterEraseItems([this, origin](int row, int col) {
    // With a bubble radius of 0.5, a distance of 5 gives 2.5, rounded to 2 steps or 0.1 seconds; a
    // distance of 7 gives 3.5, rounded to 4 steps or 0.2 seconds.
    return RocketSteps(engine::Vector2::Distance(origin, board_.getBubbleLocalPosition(row, col)));
  });
  _GamingPropManager* props = ConsumeBooster(PropType::Rocket);
  // A level left during the flight keeps its board: the erase belongs to this level only.
  auto erase = InLevel([this, items = std::move(items)]() mutable { eraseBoosterRange(std::move(items), 0.0f); });
  if (props != nullptr) {
    props->PropItemPerform(PropType::Rocket, {}, std::move(erase));
  } else {
    erase();
  }
  removeSet.clear();
}

// The wave spreads along the row from the bubble that was hit, one step per cell: the target has
// no delay and its neighbours wait 0.05 seconds.
void _GameManager::usingMissileAnim() {
  const HexagonPoint target = boosterPoint_;
  std::vector<EraseItem> items =
      boosterEraseItems([&target](int row, int col) { return target.getDistance(row, col); });
  _GamingPropManager* props = ConsumeBooster(PropType::Missile);
  // The target function runs at the end of the flight, when this controller may be destroyed, so
  // it goes through a reference and falls back to a zero vector.
  const engine::Ref<_GameManager> self(this);
  FlyAndPerform(
      props, boosterTrack_, PropType::Missile,
      [self, target] {
        const _GameManager* manager = self.Get();
        return manager != nullptr ? manager->CellWorldPosition(target.row(), target.col()) : engine::Vector3{};
      },
      InLevel([this, items = std::move(items)]() mutable { eraseBoosterRange(std::move(items), 0.0f); }));
  removeSet.clear();
}

// Same course as the Missile, but the wave spreads from the landing cell. That cell is not among
// the items, so the first bubbles go after one step.
void _GameManager::usingBangAnim() {
  const HexagonPoint target = boosterPoint_;
  std::vector<EraseItem> items =
      boosterEraseItems([&target](int row, int col) { return target.getDistance(row, col); });
  _GamingPropManager* props = ConsumeBooster(PropType::Bang);
  FlyAndPerform(props, boosterTrack_, PropType::Bang, nullptr,
                InLevel([this, target, items = std::move(items)]() mutable {
                  eraseBoosterRange(std::move(items), 0.0f);
                  // Centred on the landing cell, and called after the erase has been started.
                  _tireForce(target.row(), target.col(), kBangJiggleRadius, kBangJiggleAmplitude);
                }));
  removeSet.clear();
}

// Flies to the hit point and then starts the rush. rainbowRush reads boosterTrack_ and
// boosterPoint_ on arrival, so both must stay unchanged during the flight.
void _GameManager::usingRainbowAnim() {
  const HexagonPoint target = boosterPoint_;
  std::vector<EraseItem> items =
      boosterEraseItems([&target](int row, int col) { return target.getDistance(row, col); });
  _GamingPropManager* props = ConsumeBooster(PropType::Rainbow);
  engine::Log::Info(target.ToString());
  // removeSet stays lit through the flight: the rush sends a trail to each of its cells.
  FlyAndPerform(props, boosterTrack_, PropType::Rainbow, nullptr, InLevel([this, items = std::move(items)]() mutable {
                  rainbowRush(std::move(items));
                  removeSet.clear();
                }));
}

// Sends one trail from the end of the track to each cell and starts the erase after the rush time.
// The trails are only for show: without a pool or a free object they are skipped and the erase
// still runs.
void _GameManager::rainbowRush(std::vector<EraseItem> items) {
  const engine::Vector2 end = boosterTrack_.empty() ? engine::Vector2{} : boosterTrack_.back();
  const engine::Vector3 o{end.x, end.y, 0.0f};
  PixieEffPool* pool = PixieEffPool::Instance();
  if (pool == nullptr && !items.empty()) engine::Log::Warning("Rainbow: no PixieEffPool; the rush shows no trails");
  for (const EraseItem& item : items) {
    if (pool == nullptr) break;
    engine::GameObject* trail = pool->GetPoolObject(nullptr);
    if (trail == nullptr) continue;
    trail->transform()->SetPosition(o);
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(item.hashKey, row, col);
    const engine::Vector3 t = CellWorldPosition(row, col);
    // The step count sets the time of the trail's last leg, so it depends on how far the cell is
    // from the target, as the cell's erase delay does.
    const int steps = boosterPoint_.getDistance(row, col);
    const engine::Ref<engine::GameObject> ref(trail);
    rushMotion(trail->transform(), o, t, kRainbowRushSeconds,
               _ApplicationModel::GetStepTime(static_cast<float>(steps)), [ref] {
                 // The pool is looked up again at the end of the motion, as it may have gone while
                 // the trail was flying.
                 PixieEffPool* back = PixieEffPool::Instance();
                 if (back != nullptr) back->RecyclePoolObject(ref.Get());
               });
  }
  engine::Haptics::Continuous(kRushHapticIntensity, kRushHapticSharpness, kRainbowRushSeconds);
  // The items are moved away here, so this must come after the loop. A cell 2 steps away is erased
  // kRainbowRushSeconds + 0.1 seconds after this call.
  eraseBoosterRange(std::move(items), kRainbowRushSeconds);
}

// Moves a trail in two legs: a spiral to a point off to one side during prepTime, then a straight
// run to the cell during motionTime. The callback also runs when the trail is null or is found
// destroyed between the legs, so the caller's clean-up isn't lost.
void _GameManager::rushMotion(engine::Transform* trail, engine::Vector3 o, engine::Vector3 t, float prepTime,
                              float motionTime, std::function<void()> then) {
  if (trail == nullptr) {
    if (then) then();
    return;
  }
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(kRushTurnDegrees, {0.0f, 0.0f, 1.0f});
  // From (0, 0) to (0, 10), the 40 degree turn gives about (-6.43, 7.66), and 0.65 of that puts
  // the end of the spiral near (-4.18, 4.98).
  const engine::Vector3 a = (turn * (t - o)) * kRushSpan;
  const engine::Vector3 across = engine::Vector3::Cross(a, {0.0f, 0.0f, -1.0f});
  // The cross product gives the in-plane direction at right angles to the leg. If the trail starts
  // on its own target, the leg has no length and a zero axis is passed instead of normalising
  // nothing.
  const engine::Vector3 yAxis = across.magnitude() > 1e-5f ? across.normalized() : engine::Vector3{};
  std::vector<engine::Vector3> path = QORVCurve::Spiral::LogarithmicSpiral(o, o + a, kRushSpiralK, kRushSpiralPeriods,
                                                                          kRushSpiralSteps, yAxis, false);
  const engine::Ref<engine::Transform> moved(trail);
  engine::tween::DOPath(trail, std::move(path), prepTime)
      ->SetEase(engine::Ease::InQuad)
      ->OnComplete([moved, t, motionTime, then = std::move(then)] {
        engine::Transform* transform = moved.Get();
        if (transform == nullptr) {
          if (then) then();
          return;
        }
        engine::tween::DOMove(transform, t, motionTime)->SetEase(engine::Ease::OutSine)->OnComplete(then);
      });
}

} // namespace Test_Version
