#pragma once
#include <string>

#include "platform/services/IAppFacts.h"

namespace lw {

// Application facts for tests and headless runs: the test sets the version and the network state
// and reads how often quitting was asked for.
class FakeAppFacts : public IAppFacts {
public:
    std::string Version() const override { return version; }
    bool IsNetworkReachable() const override { return networkReachable; }
    void Quit() override { ++quitRequests; }

    std::string version = "1.0";
    bool networkReachable = true;
    int quitRequests = 0;
};

}  // namespace lw
