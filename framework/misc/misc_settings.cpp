/*
 * Hands out one shared, changeable settings object for the whole process.
 */
#include "framework/misc/misc_settings.hpp"

#include "engine/core/static_reset.hpp"

namespace QORV {

MiscSettings& MiscSettings::Current() { return engine::ProcessStatic<MiscSettings, MiscSettings>(); }

} // namespace QORV
