#pragma once
#include <functional>
#include <string>

namespace lw {

// The outside analytics service: design events by id text, and the app-events part that the
// start-up gate initialises and signals app activation to.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // One design event; `eventId` is the full id ("prestige_0:new_order:accept:3").
    virtual void DesignEvent(const std::string& eventId) = 0;

    virtual bool IsAppEventsInitialized() = 0;
    // Starts initialising the app-events part; `onDone(succeeded)` runs when it has finished (an
    // implementation may call it before returning).
    virtual void InitAppEvents(std::function<void(bool succeeded)> onDone) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace lw
