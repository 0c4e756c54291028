#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// The win-streak meter of the level begin popup: locked with its hint until the streak
// unlocks, then the streak's progress state, with a transition and the character's blink or
// sad look when the streak changes while it shows.
class _WinStreakDisplay final : public engine::Component {
 public:
  static constexpr int kBlinkDelayFrames = 10;

  engine::Ref<engine::GameObject> lockLayout;
  engine::Ref<engine::GameObject> unlockLayout;
  bool isLocked = false;
  engine::Ref<engine::Animator> progressStates;
  engine::Ref<engine::Animator> drelwynStates;
  engine::Ref<engine::Text> hintTex;
  int winStreakCnt = -1;

  engine::GameObject* currLayout() const { return currLayout_.Get(); }

  // The progress state shown for a streak that holds still.
  static const char* IdleState(int streak);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWinStreakChanged(int streak);
  void PlayProgress(const char* state);

  engine::Ref<engine::GameObject> currLayout_;
  engine::ScopedConnection streakConnection_;
};

} // namespace Test_Version
