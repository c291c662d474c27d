#pragma once
#include <vector>

#include "platform/services/INotificationService.h"
#include "platform/services/Types.h"

namespace lw {

// A local-notification service for tests and headless runs: counts the housekeeping calls and keeps
// what was scheduled. `pending` mirrors the device: CancelAll empties it.
class RecordingNotifications : public INotificationService {
public:
    void CancelAll() override;
    void ClearDelivered() override { ++clearDeliveredCalls; }
    void Schedule(const std::string& title, const std::string& text, double secondsFromNow) override;

    int cancelAllCalls = 0;
    int clearDeliveredCalls = 0;
    std::vector<ScheduledNotification> scheduled;  // every call, in order
    std::vector<ScheduledNotification> pending;
};

}  // namespace lw
