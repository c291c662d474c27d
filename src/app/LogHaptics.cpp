/*
 * Writes one info log line per impact and keeps no state.
 */
#include "app/LogHaptics.h"

#include "platform/base/Log.h"

namespace lw {

void LogHaptics::LightImpact() { Log::Info("Haptic: light"); }

void LogHaptics::MediumImpact() { Log::Info("Haptic: medium"); }

}  // namespace lw
