#pragma once

#include <vector>

#include "engine/math/vector.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// What the aim needs of level play: the shot lock, the selected booster, the shooter's front
// colour and the actions a release starts. Level play implements it; tests fake it.
class AimPlay {
 public:
  AimPlay() = default;
  AimPlay(const AimPlay&) = delete;
  AimPlay& operator=(const AimPlay&) = delete;
  virtual ~AimPlay() = default;

  // While true every input handler does nothing (a shot, a turn end or the level start runs).
  virtual bool waitShoot() const = 0;
  virtual void SetWaitShoot(bool value) = 0;
  // The in-level booster selected; Null for a normal shot.
  virtual PropType currPropType() const { return PropType::Null; }
  // Colour of the shooter's front bubble; Null when it is empty.
  virtual BubbleColor StandbyColor() const = 0;

  // The booster's own aim in place of the normal one; it draws through `track` (the aim's
  // polyline, left as the last aim had it). For a Rocket the answer alone counts; the other
  // boosters also write the cell they picked.
  virtual bool TryFindBoosterRange(PropType type, engine::Vector2 shootPosition, engine::Vector2 touchPoint,
                                   std::vector<engine::Vector2>& track, HexagonPoint& cell) {
    (void)type;
    (void)shootPosition;
    (void)touchPoint;
    (void)track;
    (void)cell;
    return false;
  }
  // A refused aim hides the booster previews it had shown.
  virtual void ClearBoosterPreview() {}
  // The release of a valid booster aim.
  virtual void UseBooster(PropType type) { (void)type; }
  // The release of a valid normal aim: the shooter fires at the cell along the aim's polyline.
  virtual void shootBubble(int row, int col) = 0;
};

} // namespace Test_Version
