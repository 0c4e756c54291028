/*
 * An end stamp of 1000 read at stamp 940 gives 60 seconds; a past end goes negative.
 */
#include "game/data/timers/pixie_infinity_timer.hpp"

#include "game/data/model/application_model.hpp"

namespace Test_Version {

double _PixieInfinityTimer::getSurplusTime() {
  return static_cast<double>(_ApplicationModel::getPropInfinityTime(PropType::Pixie) - _ApplicationModel::CurrTimeStamp());
}

} // namespace Test_Version
