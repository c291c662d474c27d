/*
 * Counts the recorded taps of one kind by scanning the list.
 */
#include "platform/services/RecordingHaptics.h"

#include <algorithm>

namespace lw {

int RecordingHaptics::Count(HapticKind kind) const {
    return static_cast<int>(std::count(taps.begin(), taps.end(), kind));
}

}  // namespace lw
