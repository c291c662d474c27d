#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/IAnalyticsService.h"

namespace lw {

// An analytics service for tests and headless runs: keeps every design event id in order and
// counts activations. InitAppEvents completes at once with `initSucceeds`, or, with deferInit set,
// waits for CompleteInit so a test can look at the moment in between.
class RecordingAnalytics : public IAnalyticsService {
public:
    void DesignEvent(const std::string& eventId) override { designEvents.push_back(eventId); }
    bool IsAppEventsInitialized() override { return appEventsInitialized; }
    void InitAppEvents(std::function<void(bool succeeded)> onDone) override;
    void ActivateApp() override { ++activations; }

    // Finishes a deferred initialisation with `initSucceeds`; false when none is pending.
    bool CompleteInit();

    // Test controls.
    bool appEventsInitialized = false;
    bool initSucceeds = true;
    bool deferInit = false;

    // What was called.
    std::vector<std::string> designEvents;
    int activations = 0;
    int initCalls = 0;

private:
    std::function<void(bool)> pendingInit;
};

}  // namespace lw
