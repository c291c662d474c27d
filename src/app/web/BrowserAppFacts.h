#pragma once
#include <string>

#include "platform/services/IAppFacts.h"

namespace lw {

// The application facts in a browser: the build's version, network reachability as the browser
// tells it (navigator.onLine), and a quit request the host reads after the frame (the page then
// shows that the game has ended).
class BrowserAppFacts : public IAppFacts {
public:
    explicit BrowserAppFacts(std::string version) : version_(std::move(version)) {}

    std::string Version() const override { return version_; }
    bool IsNetworkReachable() const override;
    void Quit() override { quitRequested_ = true; }

    bool QuitRequested() const { return quitRequested_; }

private:
    std::string version_;
    bool quitRequested_ = false;
};

}  // namespace lw
