#pragma once
#include <memory>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Widget.h"
#include "production/ProductionHooks.h"
#include "production/ProductionRestore.h"

namespace lw {

class AwakeWorker;
class BobbinMachinePlaceholder;
class CottonFarmTrolleyWorker;
class CottonFarmTrollyWorkerHandler;
class CottonStorageWorker;
class CropPlayerManager;
class FarmScript;
class GrowCotton;
class HapticCheckForWorker;
class SeederManager;
class SplinePath;
class TireRotate;

// Holds the production stations of one game scene (farm, farm trolleys, factory cotton storage)
// with the paths they travel and the hooks they reach other stations through. It sits in the UI
// tree as an invisible widget, so the scene owns it like every other scene object; the scene
// builder fills it. The stations' pointers between each other are non-owning.
//
// Teardown: the scene's game manager goes before the UI tree, so nothing here uses the game
// manager while being destroyed; everything they had pending on the runtime is cancelled first.
class ProductionObjects : public Widget {
public:
    static constexpr const char* kName = "ProductionObjects";

    explicit ProductionObjects(std::string widgetName);
    ~ProductionObjects() override;

    ProductionHooks hooks;
    ProductionRestore restore{*this};

    std::vector<std::unique_ptr<SplinePath>> paths;
    std::vector<std::unique_ptr<GrowCotton>> plots;
    std::unique_ptr<CropPlayerManager> cropPlayerManager;
    std::unique_ptr<SeederManager> seederManager;
    std::unique_ptr<FarmScript> farmScript;
    std::unique_ptr<HapticCheckForWorker> hapticCheckForWorker;
    std::unique_ptr<AwakeWorker> awakeWorker;
    std::unique_ptr<CottonFarmTrollyWorkerHandler> farmTrollyHandler;
    std::vector<std::unique_ptr<CottonFarmTrolleyWorker>> farmTrollies;
    std::unique_ptr<CottonStorageWorker> cottonStorageWorker;
    std::unique_ptr<BobbinMachinePlaceholder> bobbinMachine;
    Subscription wakeClick;                     // the wake button's press
    std::unique_ptr<ICameraFocus> cameraFocus;  // the camera's follow mode, when the scene has a camera
};

}  // namespace lw
