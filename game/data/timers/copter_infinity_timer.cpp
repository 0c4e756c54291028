/*
 * The saved end minus the current stamp; zero or less skips the base countdown's loop entirely.
 */
#include "game/data/timers/copter_infinity_timer.hpp"

#include "game/data/model/application_model.hpp"

namespace Test_Version {

double _CopterInfinityTimer::getSurplusTime() {
  return static_cast<double>(_ApplicationModel::getPropInfinityTime(PropType::Copter) - _ApplicationModel::CurrTimeStamp());
}

} // namespace Test_Version
