#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace lw {

class SplinePath;
class TireRotate;
class VIPHandler;

// The scene object that carries the VIP visitor: an invisible, inactive widget of the UI tree
// that owns the handler, the car's wheels and the five paths of a visit, so they live exactly as
// long as the scene's UI. Made by the scene builder.
class VipObjects : public Widget {
public:
    static constexpr const char* kName = "VipObjects";

    explicit VipObjects(std::string widgetName);
    ~VipObjects() override;

    std::vector<std::unique_ptr<SplinePath>> paths;
    std::vector<std::unique_ptr<TireRotate>> tyres;
    std::unique_ptr<VIPHandler> vipHandler;
};

}  // namespace lw
