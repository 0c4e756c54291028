/*
 * A stamp difference taken afresh at each start; one already past completes the countdown
 * immediately.
 */
#include "game/data/timers/free_coin_wait_timer.hpp"

#include "game/data/model/application_model.hpp"

namespace Test_Version {

double _FreeCoinWaitTimer::getSurplusTime() {
  return static_cast<double>(_ApplicationModel::FreeCoinWaitStamp() - _ApplicationModel::CurrTimeStamp());
}

} // namespace Test_Version
