#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/timers/i_time_display.hpp"

namespace Test_Version {

// One pre-level booster toggle of the level begin popup: locked, counted (a plus mark at 0,
// a tap then asks for a purchase) or selected for an unlimited period with its countdown. The
// selection itself lives in _ApplicationModel::SelectedPropMask; the toggle recomputes its
// state whenever it is enabled.
class _PrepPropItemDisplay final : public engine::Component, public _ITimeDisplay {
 public:
  Test_Version::PropType propType = Test_Version::PropType::Pixie;
  int propCnt = -1;
  engine::Ref<engine::Button> propBtn;
  engine::Ref<engine::Text> propCntTex;
  engine::Ref<engine::Text> timerTex;
  engine::Ref<engine::Image> propPlus;
  engine::Ref<engine::GameObject> lockedLayout;
  engine::Ref<engine::GameObject> unlockedLayout;
  engine::Ref<engine::GameObject> timer;
  std::vector<engine::Ref<engine::Graphic>> checkMarks;
  bool isOn = false;
  bool isLocked = false;
  bool isInfinity = false;

  // Raised with the booster when a toggle with none left is tapped.
  engine::Event<Test_Version::PropType> onPurchaseProp;

  Test_Version::PropType PropType() const { return propType; }
  bool IsOn() const { return isOn; }
  engine::GameObject* currLayout() const { return currLayout_.Get(); }

  // Spends the booster (the model keeps it during an unlimited period) and clears its bit.
  void UsingPrepProp();
  // A handler for the next tap only; the toggle's own handler runs before it.
  void addDetectListener(std::function<void()> action);
  void CancelPrepProp();

  void DisplaySurplusTime(double surplusTime) override;
  void CompleteTiming() override;

  static const char* TimerKey(Test_Version::PropType type);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BindButton();
  void OnTapped();
  void SetSelection(bool on);
  void DisplayCnt(int count);
  void ShowNormalLayout();
  void ShowCheckMarks(bool on, float seconds);

  engine::Ref<engine::GameObject> currLayout_;
  engine::ScopedConnection tapConnection_;
  engine::ScopedConnection cntConnection_;
  std::vector<engine::ScopedConnection> detectListeners_;
  bool timerRegistered_ = false;
};

} // namespace Test_Version
