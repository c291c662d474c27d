/*
 * Records each reminder twice, in a lasting history and in a pending list, so that cancelling
 * empties only the second.
 */
#include "platform/services/RecordingNotifications.h"

namespace lw {

void RecordingNotifications::CancelAll() {
    ++cancelAllCalls;
    pending.clear();
}

void RecordingNotifications::Schedule(const std::string& title, const std::string& text,
                                      double secondsFromNow) {
    scheduled.push_back({title, text, secondsFromNow});
    pending.push_back(scheduled.back());
}

}  // namespace lw
