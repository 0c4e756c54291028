/*
 * Keeps one booster toggle in step with the application model, which owns the selection mask, the
 * counts and the unlimited periods. OnEnable picks the locked, unlimited or counted state from the
 * model and registers for the timer or the count event accordingly; OnDisable undoes those
 * registrations. Taps pass through OnTapped, which either changes the mask through SetSelection or
 * raises a purchase request. When an unlimited period ends, the CompleteTiming callback moves the
 * toggle to the counted state without a new enable.
 */
#include "game/screens/begin/prep_prop_item_display.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/services/haptics.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/data/timers/timer_manager.hpp"

namespace Test_Version {
namespace {

constexpr float kCheckFadeSeconds = 0.1f;

// Other booster types have no event here, so ShowNormalLayout shows their count once and does not
// follow it.
engine::Event<int>* CntEvent(PropType type) {
  switch (type) {
    case PropType::Pixie: return &_ApplicationModel::onPixiePropCntChanged();
    case PropType::Thunder: return &_ApplicationModel::onThunderPropCntChanged();
    case PropType::Copter: return &_ApplicationModel::onCopterPropCntChanged();
    default: return nullptr;
  }
}

void ClickSound() { _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN); }

} // namespace

const char* _PrepPropItemDisplay::TimerKey(Test_Version::PropType type) {
  switch (type) {
    case PropType::Pixie: return _GameConstants::PIXIE_PROP_TIMER_KEY;
    case PropType::Thunder: return _GameConstants::THUNDER_PROP_TIMER_KEY;
    case PropType::Copter: return _GameConstants::COPTER_PROP_TIMER_KEY;
    default: return "";
  }
}

void _PrepPropItemDisplay::UsingPrepProp() { _ApplicationModel::UseProp(propType); }

void _PrepPropItemDisplay::addDetectListener(std::function<void()> action) {
  // Our own handler must come first in the button's list, also before the first frame.
  BindButton();
  engine::Button* button = propBtn.Get();
  if (button == nullptr || !action) return;
  // The handler has to disconnect itself, but its connection exists only once Add returns; the
  // shared pointer lets the lambda reach the value assigned afterwards.
  auto connection = std::make_shared<engine::Connection>();
  *connection = button->onClick.Add([connection, action = std::move(action)] {
    // Disconnected before the action runs, so a click raised from inside the action does not run
    // it again.
    connection->Disconnect();
    action();
  });
  detectListeners_.emplace_back(*connection);
}

void _PrepPropItemDisplay::CancelPrepProp() { SetSelection(false); }

void _PrepPropItemDisplay::DisplaySurplusTime(double surplusTime) {
  if (engine::Text* text = timerTex.Get()) {
    // Rounds up, so 0.4 seconds left reads as 1 and the text reaches 0 only when the time is up.
    text->SetText(_ApplicationModel::getTimeTex(static_cast<int>(std::ceil(surplusTime))));
  }
}

void _PrepPropItemDisplay::CompleteTiming() {
  isInfinity = false;
  // The timer has already forgotten us; unregistering again does no harm.
  if (_TimerManager* timers = _TimerManager::Instance()) timers->StopTimer(TimerKey(propType), this);
  timerRegistered_ = false;
  // isOn and the mask bit are left set, so the booster stays checked as the count and the button
  // come back.
  ShowNormalLayout();
}

void _PrepPropItemDisplay::Start() { BindButton(); }

void _PrepPropItemDisplay::OnEnable() {
  if (!_ApplicationModel::IsPrepPropUnlock()) {
    currLayout_ = lockedLayout;
    isLocked = true;
  } else {
    isLocked = false;
    currLayout_ = unlockedLayout;
    if (_ApplicationModel::IsPropInfinityTime(propType)) {
      isOn = true;
      isInfinity = true;
      // An unlimited booster is forced into the selection, and the disabled button below keeps the
      // player from removing it.
      _ApplicationModel::SetSelectedPropMask(_ApplicationModel::SelectedPropMask() | propType);
      if (engine::GameObject* t = timer.Get()) t->SetActive(true);
      if (engine::Button* button = propBtn.Get()) button->SetInteractable(false);
      ShowCheckMarks(true, 0.0f);
      if (_TimerManager* timers = _TimerManager::Instance()) {
        // Set before the call: a CompleteTiming arriving from within InvokeTimer would clear the
        // flag, and setting it afterwards would leave it wrongly true.
        timerRegistered_ = true;
        timers->InvokeTimer(TimerKey(propType), this);
      } else {
        engine::Log::Error(gameObject()->name() + ": no timer manager; the unlimited period shows no time");
      }
    } else {
      isInfinity = false;
      isOn = HasFlag(_ApplicationModel::SelectedPropMask(), propType);
      ShowNormalLayout();
    }
  }
  // The other layout stays off so a toggle never shows both.
  if (engine::GameObject* other = (isLocked ? unlockedLayout : lockedLayout).Get()) other->SetActive(false);
  if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(true);
}

void _PrepPropItemDisplay::OnDisable() {
  if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(false);
  // A locked toggle registered for neither the timer nor the count in OnEnable.
  if (isLocked) return;
  if (timerRegistered_) {
    timerRegistered_ = false;
    if (_TimerManager* timers = _TimerManager::Instance()) timers->StopTimer(TimerKey(propType), this);
  }
  cntConnection_.Disconnect();
}

void _PrepPropItemDisplay::BindButton() {
  // Start and addDetectListener both come here; a second handler would flip the selection twice
  // per tap and so cancel it.
  if (tapConnection_.Connected()) return;
  if (engine::Button* button = propBtn.Get()) tapConnection_ = button->onClick.Add([this] { OnTapped(); });
}

void _PrepPropItemDisplay::OnTapped() {
  if (isInfinity) return;
  if (isLocked) {
    ClickSound();
    return;
  }
  if (propCnt != 0) {
    SetSelection(!isOn);
    return;
  }
  // The mask is not touched here; _PurchaseItemPop sets the bit when a purchase succeeds, and the
  // next OnEnable reads isOn from the mask.
  isOn = true;
  onPurchaseProp.Raise(propType);
}

void _PrepPropItemDisplay::SetSelection(bool on) {
  isOn = on;
  ShowCheckMarks(on, kCheckFadeSeconds);
  if (on) {
    engine::Haptics::Medium();
    _ApplicationModel::SetSelectedPropMask(_ApplicationModel::SelectedPropMask() | propType);
  } else {
    _ApplicationModel::SetSelectedPropMask(_ApplicationModel::SelectedPropMask() & ~propType);
  }
  ClickSound();
}

void _PrepPropItemDisplay::DisplayCnt(int count) {
  propCnt = count;
  if (engine::Text* text = propCntTex.Get()) text->SetText(std::to_string(count));
  if (engine::Image* plus = propPlus.Get()) plus->gameObject()->SetActive(count == 0);
}

void _PrepPropItemDisplay::ShowNormalLayout() {
  if (engine::GameObject* t = timer.Get()) t->SetActive(false);
  if (engine::Button* button = propBtn.Get()) button->SetInteractable(true);
  DisplayCnt(_ApplicationModel::GetPropCnt(propType));
  if (engine::Event<int>* changed = CntEvent(propType)) {
    cntConnection_ = changed->Add([this](int count) { DisplayCnt(count); });
  }
  ShowCheckMarks(isOn, 0.0f);
}

void _PrepPropItemDisplay::ShowCheckMarks(bool on, float seconds) {
  const float alpha = on ? 1.0f : 0.0f;
  for (const engine::Ref<engine::Graphic>& ref : checkMarks) {
    engine::Graphic* mark = ref.Get();
    if (mark == nullptr) continue;
    if (seconds <= 0.0f) {
      // A fade still running from an earlier tap would overwrite the alpha set here.
      engine::tween::Kill(mark);
      engine::Color c = mark->color();
      c.a = alpha;
      mark->SetColor(c);
    } else {
      engine::tween::DOCrossFadeAlpha(mark, alpha, seconds, true);
    }
  }
}

} // namespace Test_Version
