#pragma once
#include "platform/services/INotificationService.h"

namespace lw {

// The desktop stand-in for local notifications: the housekeeping calls and any reminder are log
// lines; nothing is shown.
class LogNotifications : public INotificationService {
public:
    void CancelAll() override;
    void ClearDelivered() override;
    void Schedule(const std::string& title, const std::string& text, double secondsFromNow) override;
};

}  // namespace lw
