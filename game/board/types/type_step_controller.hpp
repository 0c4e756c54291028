#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/text_mesh.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The add-step bubble (pool "add step"): no colour; it shows the steps it still grants, from 5
// down by one each step level play counts it. A hit or an effect erases it and grants them;
// a fall grants nothing.
class _TypeStepController final : public _BubbleBaseController {
 public:
  static constexpr int eraseMask = 14;  // Hit, Effect, Drop

  // The steps left: 5 after set-up.
  int StepCnt() const { return stepCnt; }
  // Counts down one; while steps are left the count's text follows 5 frames later.
  void ChangeStepCnt();

  void RecycleBubble() override;
  bool checkCanErased(Test_Version::EraseType cause) override;
  void afterDrop() override;

 protected:
  void Awake() override;
  void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) override;
  void playEraseAnim(Test_Version::EraseType cause) override;

 private:
  void showCount();

  // Found when the object wakes: the visual, the animator on its root and the count's text.
  engine::Ref<engine::GameObject> addStepBase;
  engine::Ref<engine::Animator> addStepStates;
  engine::Ref<engine::TextMesh> stepTex;
  int stepCnt = 0;
};

} // namespace Test_Version
