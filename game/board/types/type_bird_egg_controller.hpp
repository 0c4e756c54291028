#pragma once

#include <functional>
#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The bird egg (pool "bird egg", Rescue levels): a one-colour bubble holding a bird. A match,
// an effect or a fall takes it. Erased, it frees its bird, which flies to the game window's
// rescue counter (or away when that window is not current). Cut off, it does not fall: it
// waits in level play's landing queue, keeping its colour, and flies back onto the board.
class _TypeBirdEggController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 13;  // Match, Effect, Drop
  static constexpr float kRecycleDelay = 0.75f;
  static constexpr int kWaitingLayer = 8;
  static constexpr const char* kIdleState = "bird_bubble_idle";
  static constexpr const char* kExploState = "bird_bubble_explo";
  static constexpr const char* kMoveState = "bird_bubble_move";

  // Flies to target at speed units per second along a bent path, then completeCallback (may
  // be empty); the seconds of the flight.
  float FlyToPlaceable(engine::Vector3 target, float speed, std::function<void()> completeCallback);
  // A waiting egg that will not land is erased at once, freeing its bird.
  void StopDropping();

  // The animator of the child shown; nullptr when none is.
  engine::Animator* CurrBirdStates() const { return currBirdStates.Get(); }

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;
  void droppingAnim(int deltaRow, float delayTime) override;

 protected:
  void Awake() override;
  void coloration(Test_Version::BubbleColor color) override;
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void playEraseAnim(Test_Version::EraseType cause) override;

 private:
  std::map<Test_Version::BubbleColor, engine::Ref<engine::GameObject>> birdInfo;
  engine::Ref<engine::Animator> currBirdStates;
  engine::TweenHandle landing;
};

} // namespace Test_Version
