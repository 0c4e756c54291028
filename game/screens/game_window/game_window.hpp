#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/play/controller/game_window_play.hpp"

namespace Test_Version {

// The level window: hosts the page of the level's mode, the step counter and its last-moves
// warning, the swap, cancel and pause buttons and the operations area, starts the level and
// runs the chain of steps that ends in the game state Playing.
class _GameWindow final : public UIWindowBase, public GameWindowPlay {
 public:
  static constexpr float _rotateWaitTime = 4.0f;
  static constexpr float _rotateDuration = 3.0f;
  static constexpr int kLastMovesThreshold = 5;

  // Editor references, set where the scene is built.
  engine::Ref<engine::GameObject> operationsArea;
  // By GameMode: classic, rescue, soar, boss. The rescue page must sit at index 1.
  std::array<engine::Ref<VelmoUtils::UIPageBase>, 4> gamePages;
  engine::Ref<engine::Button> gamePauseBtn;
  engine::Ref<engine::Button> swapBubbleBtn;
  engine::Ref<engine::Button> propCancelBtn;
  engine::Ref<engine::Animator> operationsStates;
  engine::Ref<engine::GameObject> normalLayout;
  engine::Ref<engine::GameObject> usePropLayout;
  engine::Ref<engine::Text> stepCntTex;
  engine::Ref<engine::Animator> last5StepAnim;
  engine::Ref<engine::GameObject> luckyStepEntry;

  void Init() override;
  void afterShow(const ParamMapPtr& parameter) override;
  void beforeDismiss(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

  // --- GameWindowPlay ---
  void LockOperation() override;
  void UnlockOperation() override;
  void ShowTargetPop(std::function<void()> afterShow) override;
  void ShowUseGamePropLayout() override;
  void HideUseGamePropLayout() override;
  void HideCancelBtn() override;
  engine::Vector3 birdTarget() const override;

  // Continues a failed level with more steps and, when given, boosters to place.
  void GameRevive(int reviveStep, PropType prepPropMask);
  // Queues the introduction of an in-level booster, shown at a later level start.
  void ShowGamingPropGuide(PropType propType, engine::Ref<engine::Button> actionBtn);

  // The steps of the start-of-level chain, each called by the popup before it as it closes.
  void CheckBubbleGuide();
  void CheckPropUse();
  void CheckGamingPropGuide();

  // What scripts, dumps and tests read.
  VelmoUtils::UIPageBase* showingPage() const { return showingPage_.Get(); }
  PropType prepPropMask() const { return prepPropMask_; }
  PropType winStreakPropMask() const { return winStreakPropMask_; }
  bool isWarningStep() const { return isWarningStep_; }
  float rotateTimer() const { return rotateTimer_; }
  bool stopRotateTimer() const { return stopRotateTimer_; }
  const std::deque<std::pair<PropType, engine::Ref<engine::Button>>>& gamingPropGuideQueue() const {
    return gamingPropGuideQueue_;
  }

  // The boosters a win streak grants: 1 Pixie, 2 Pixie and Copter, 3 or more (or a negative
  // streak) all three.
  static PropType WinStreakMask(int winStreak);
  // The counts level play gets for the chosen and the granted boosters (Pixie, Thunder,
  // Copter): 1 each plus 1 for a booster in both; none when they share no booster.
  static std::optional<std::array<int, 3>> PrepPropCounts(PropType chosen, PropType granted);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OperationGuide();
  void OnStepChanged(int stepCnt);
  void OnGameBegan();
  void OnGameEnded();
  void OnStepAfter();
  void OnPauseClicked();
  void OnCancelClicked();
  void OnSwapClicked();
  void PlayOperationState(const char* state, int layer = 0);
  void SetLuckyStepEntry(bool active);

  engine::Ref<VelmoUtils::UIPageBase> showingPage_;
  PropType prepPropMask_ = PropType::Null;
  PropType winStreakPropMask_ = PropType::Null;
  std::deque<std::pair<PropType, engine::Ref<engine::Button>>> gamingPropGuideQueue_;
  bool isWarningStep_ = false;
  float rotateTimer_ = -1.0f;
  bool stopRotateTimer_ = false;

  engine::ScopedConnection stepConnection_;
  engine::ScopedConnection pauseConnection_;
  engine::ScopedConnection cancelConnection_;
  engine::ScopedConnection swapConnection_;
  engine::ScopedConnection gameBeginConnection_;
  engine::ScopedConnection gameEndConnection_;
  engine::ScopedConnection stepAfterConnection_;
  // The swap guide's one-time handler on the swap button.
  engine::ScopedConnection swapGuideConnection_;
  // The booster introduction's one-time handler on the booster's button.
  engine::ScopedConnection gamingPropGuideConnection_;
};

} // namespace Test_Version
