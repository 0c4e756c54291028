#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// One in-level booster button of the game window: locked, counted (a plus mark at 0, a tap then
// offers a purchase) or, on the booster's unlock level, free to use with its introduction queued
// and at most two reminders in all when it goes unused. A tap selects the booster by raising
// _GameManager::onUseGamingProp; level play does the rest.
class _GamingPropDisplay final : public engine::Component {
 public:
  // Steps spent since the button was enabled, or since the last reminder, before a reminder.
  static constexpr int kRemindSteps = 5;
  // Reminders per booster, ever.
  static constexpr int kMaxShowTimes = 2;

  Test_Version::PropType propType = Test_Version::PropType::Rocket;
  engine::Ref<engine::Button> propBtn;
  engine::Ref<engine::Text> propCntTex;
  engine::Ref<engine::Image> propPlus;
  int propCnt = -1;
  engine::Ref<engine::GameObject> lockLayout;
  engine::Ref<engine::GameObject> unlockLayout;
  engine::Ref<engine::GameObject> infinityMark;
  engine::Ref<engine::Text> unlockTex;
  bool isLocked = false;
  bool isInfinityLevel = false;
  int checkStep = 0;

  // Reminders shown so far, kept in the store under "_showTimes" + the booster's name.
  int showTimes();
  void SetShowTimes(int value);
  static std::string ShowTimesKey(Test_Version::PropType type);

  engine::GameObject* currLayout() const { return currLayout_.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();
  void DisplayCnt(int count);
  void OnStepAfter();
  int unlockLevel() const;

  engine::Ref<engine::GameObject> currLayout_;
  // -1 until read from the store.
  int _showTimes = -1;
  engine::ScopedConnection clickConnection_;
  engine::ScopedConnection cntConnection_;
  engine::ScopedConnection stepAfterConnection_;
  // The reminder's one-time handler, which closes its mask on the next tap.
  engine::ScopedConnection remindConnection_;
};

} // namespace Test_Version
