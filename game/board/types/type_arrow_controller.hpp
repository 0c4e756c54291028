#pragma once

#include <array>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/util/event.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The arrow (pool "arrow", types ArrowLeft to ArrowRight): no colour; a hit, an effect or a fall
// sets it off, and level play erases the ray it points along. While on the board and not
// frozen it turns one direction after every step, so its type always names where it points.
class _TypeArrowController final : public _BubbleBaseController {
 public:
  enum class arrowDir { left = 0, upperLeft = 1, upperRight = 2, right = 3 };

  static constexpr int eraseMask = 14;  // Hit, Effect, Drop
  // The graphic points up at 0: the z rotation of the rotator per direction, in degrees.
  static constexpr std::array<float, 4> dirVectors{90.0f, 30.0f, -30.0f, -90.0f};
  static constexpr float kRecycleDelay = 3.0f;

  arrowDir CurrDir() const { return currDir; }

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void beforePlayEraseAnim(Test_Version::EraseType cause) override;
  void beforeDrop() override;
  void afterDrop() override;

  // Found when the object wakes: the visual's "scaler" child and the animator on its root.
  engine::Ref<engine::Transform> rotator;
  engine::Ref<engine::Animator> arrowStates;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void playEraseAnim(Test_Version::EraseType cause) override;

 private:
  // One turn at a step's end.
  void changeCurrDir();
  void showDir();
  void unsubscribe();

  arrowDir currDir = arrowDir::left;
  // To level play's step-after event from set-up until the erase, the fall or the recycle.
  engine::ScopedConnection stepAfter;
};

} // namespace Test_Version
