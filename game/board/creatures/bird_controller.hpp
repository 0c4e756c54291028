#pragma once

#include <map>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/board/creatures/creature_flight.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// On the objects of BirdPool: the bird an erased bird egg frees. It flies to the rescue
// counter, where it counts as rescued, or leaves the board uncounted; either way it goes back
// to BirdPool at the end.
class _BirdController final : public engine::Component {
 public:
  static constexpr engine::Vector3 exitPosition1 = CreatureFlight::exitPosition1;
  static constexpr engine::Vector3 exitPosition2 = CreatureFlight::exitPosition2;
  // The flight to the counter: two grow steps, then the path.
  static constexpr float kGrowTime = 0.3f + 0.1f;
  static constexpr float kPathTime = 0.7f;
  static constexpr float kRescueEffectLife = 1.5f;

  Test_Version::BubbleColor BirdColor() const { return birdColor; }

  // Shows the bird of exactly that colour at position; a colour without a child shows none.
  void InitiailizeBird(Test_Version::BubbleColor color, engine::Vector3 position);
  // Raises RescueModeScore now and RescueModeDisplayScore when it arrives at target.
  void FlyToTarget(engine::Vector3 target);
  // Leaves on its own side of the board; no score changes.
  void OutGround();

 protected:
  void Awake() override;

 private:
  void backToPool();

  std::map<Test_Version::BubbleColor, engine::Ref<engine::GameObject>> birdInfo;
  Test_Version::BubbleColor birdColor = Test_Version::BubbleColor::Null;
};

} // namespace Test_Version
