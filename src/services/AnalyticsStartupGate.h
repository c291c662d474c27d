#pragma once
#include "services/StartupGate.h"

namespace lw {

class IAnalyticsService;

// The start-up gate that first initialises the analytics service's app-events part. On its first
// frame: when that part is already initialised it logs "Already initialized, signal an app
// activation App Event" and signals app activation; otherwise it starts the initialisation and, when
// that succeeds, signals app activation. In every case it then queues `onGameReadyToInit`: a failed
// or repeated initialisation is logged but never keeps the game from starting, since analytics is
// not needed to play. A duplicate logs "Duplicate instance AnalyticsStartupGate" when made.
class AnalyticsStartupGate : public StartupGate {
public:
    explicit AnalyticsStartupGate(IAnalyticsService& service);

    void Start() override;

private:
    IAnalyticsService& service_;
};

}  // namespace lw
