#pragma once
#include <string>

namespace lw {

// The outside local-notification service.
class INotificationService {
public:
    virtual ~INotificationService() = default;
    // Cancels every notification still pending.
    virtual void CancelAll() = 0;
    // Removes the notifications already delivered from the device's list.
    virtual void ClearDelivered() = 0;
    // Schedules one reminder `secondsFromNow` seconds ahead (the game schedules none today).
    virtual void Schedule(const std::string& title, const std::string& text, double secondsFromNow) = 0;
};

}  // namespace lw
