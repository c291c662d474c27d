/*
 * Activates the service's app events, initialising them first if needed, and then queues the
 * game's ready step. A failed initialisation is logged but still queues that step; a duplicate
 * gate does nothing on Start.
 */
#include "services/AnalyticsStartupGate.h"

#include "platform/base/Log.h"
#include "platform/services/IAnalyticsService.h"

namespace lw {

AnalyticsStartupGate::AnalyticsStartupGate(IAnalyticsService& service) : service_(service) {
    if (IsDuplicate()) Log::Info("Duplicate instance AnalyticsStartupGate");
}

void AnalyticsStartupGate::Start() {
    if (IsDuplicate()) return;
    if (service_.IsAppEventsInitialized()) {
        Log::Info("Already initialized, signal an app activation App Event");
        service_.ActivateApp();
        QueueGameReadyToInit();
        return;
    }
    std::weak_ptr<const int> life = LifeToken();
    service_.InitAppEvents([this, life](bool succeeded) {
        // Tested before `this` is used, because the callback may come after the gate is gone.
        if (life.expired()) return;
        if (succeeded) {
            service_.ActivateApp();
        } else {
            Log::Error("Failed to Initialize the app events of the analytics service");
        }
        QueueGameReadyToInit();
    });
}

}  // namespace lw
