#pragma once
#include <string>

namespace lw {

// The two haptic taps the game uses.
enum class HapticKind { Light, Medium };

// One call of IShareService::ShareText.
struct ShareRequest {
    std::string text;
    std::string subject;
    std::string chooserTitle;
    bool operator==(const ShareRequest&) const = default;
};

// One call of INotificationService::Schedule.
struct ScheduledNotification {
    std::string title;
    std::string text;
    double secondsFromNow = 0.0;
    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace lw
