/*
 * Stores the initialisation callback until CompleteInit runs it.
 */
#include "platform/services/RecordingAnalytics.h"

#include <utility>

namespace lw {

void RecordingAnalytics::InitAppEvents(std::function<void(bool succeeded)> onDone) {
    ++initCalls;
    pendingInit = std::move(onDone);
    if (!deferInit) CompleteInit();
}

bool RecordingAnalytics::CompleteInit() {
    if (!pendingInit) return false;
    // Emptied before the call, so a callback that starts another initialisation does not have its
    // new pending one erased.
    auto done = std::exchange(pendingInit, nullptr);
    if (initSucceeds) appEventsInitialized = true;
    done(initSucceeds);
    return true;
}

}  // namespace lw
