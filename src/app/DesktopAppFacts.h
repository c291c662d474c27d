#pragma once
#include <string>

#include "platform/services/IAppFacts.h"

namespace lw {

// The desktop application facts: the build's version, network reachability as the system tells
// it, and a quit request that the main loop reads (QuitRequested) after the frame.
class DesktopAppFacts : public IAppFacts {
public:
    explicit DesktopAppFacts(std::string version) : version_(std::move(version)) {}

    std::string Version() const override { return version_; }
    // True when an interface other than loopback is up; true as well when the system cannot be
    // asked (then nothing says the network is gone).
    bool IsNetworkReachable() const override;
    void Quit() override { quitRequested_ = true; }

    bool QuitRequested() const { return quitRequested_; }

private:
    std::string version_;
    bool quitRequested_ = false;
};

}  // namespace lw
