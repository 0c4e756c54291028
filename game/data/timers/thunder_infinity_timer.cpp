/*
 * Reads the end stamp anew whenever the base countdown starts, so time spent paused is counted.
 */
#include "game/data/timers/thunder_infinity_timer.hpp"

#include "game/data/model/application_model.hpp"

namespace Test_Version {

double _ThunderInfinityTimer::getSurplusTime() {
  return static_cast<double>(_ApplicationModel::getPropInfinityTime(PropType::Thunder) - _ApplicationModel::CurrTimeStamp());
}

} // namespace Test_Version
