#pragma once
#include <string>

namespace lw {

// Facts about the running application and the request to quit it.
class IAppFacts {
public:
    virtual ~IAppFacts() = default;
    // The version text shown to the player ("1.0.3").
    virtual std::string Version() const = 0;
    virtual bool IsNetworkReachable() const = 0;
    // Asks the application to quit after the current frame.
    virtual void Quit() = 0;
};

}  // namespace lw
