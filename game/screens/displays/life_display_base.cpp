/*
 * Turns the life manager's callbacks into text and heart visibility. Enabling resets the display,
 * registers with the manager, then writes the cached count and subscribes to its changes;
 * disabling ends both. The countdown and "FULL" share one text, so surplusTime_ remembers the
 * seconds last written and is reset when "FULL" replaces them.
 */
#include "game/screens/displays/life_display_base.hpp"

#include <climits>
#include <string>

#include "engine/core/game_object.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

void LifeDisplayBase::SetLifeCnt(int lifeCnt) {
  if (engine::Text* count = lifeCntTex.Get()) count->SetText(std::to_string(lifeCnt));
  // For whole numbers this means at or above the maximum, so a surplus of lives also reads "FULL".
  if (lifeCnt > _LifeTimerManager::_maxLifeCnt - 1) {
    if (engine::Text* timer = lifeTimerTex.Get()) timer->SetText("FULL");
    // The countdown no longer shows: the next one must write even the second last written.
    surplusTime_ = -1;
  }
}

void LifeDisplayBase::DisplaySurplusTime(double surplusTime) {
  // The negated test also turns away NaN, which a plain "less than 0" test would let through to
  // the cast.
  if (!(surplusTime >= 0.0)) return;
  // Casting a double beyond the int range is undefined, hence the clamp; 59.9 shows as 59.
  SetTimerText(surplusTime >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(surplusTime));
}

void LifeDisplayBase::SetTimerText(int totalSecond) {
  if (totalSecond == surplusTime_) return;
  surplusTime_ = totalSecond;
  if (engine::Text* timer = lifeTimerTex.Get()) timer->SetText(_ApplicationModel::getTimeTex(totalSecond));
}

void LifeDisplayBase::InfinityTimeBegin() { ShowHearts(true); }

void LifeDisplayBase::InfinityTimeOver() {
  ShowHearts(false);
  SetLifeCnt(_LifeTimerManager::_maxLifeCnt);
}

void LifeDisplayBase::Awake() { ShowHearts(false); }

void LifeDisplayBase::OnEnable() {
  surplusTime_ = -1;
  // Unlimited lives may have ended while this was off; the manager switches the unlimited
  // heart back on below when they still run.
  ShowHearts(false);
  _LifeTimerManager* manager = _LifeTimerManager::Instance();
  if (manager == nullptr) return;
  manager->InvokeTimer(this);
  SetLifeCnt(manager->CachedLifeCnt());
  lifeCntConnection_ = manager->onLifeCntChanged.Add([this](int lifeCnt) { SetLifeCnt(lifeCnt); });
}

void LifeDisplayBase::OnDisable() {
  if (_LifeTimerManager* manager = _LifeTimerManager::Instance()) manager->StopTimer(this);
  lifeCntConnection_.Disconnect();
}

void LifeDisplayBase::ShowHearts(bool unlimited) {
  if (engine::Image* normal = lifeNormal.Get()) normal->gameObject()->SetActive(!unlimited);
  if (engine::Image* infinity = lifeInfinity.Get()) infinity->gameObject()->SetActive(unlimited);
}

} // namespace Test_Version
