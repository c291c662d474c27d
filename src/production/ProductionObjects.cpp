/*
 * Tears down the farm, its trolleys and the factory cotton storage in a set order instead of
 * leaving it to the reverse order of the member declarations. What the body does not reset, such
 * as the hooks, farmScript and bobbinMachine, is destroyed after it and so outlasts the storage
 * worker and the trolleys.
 */
#include "production/ProductionObjects.h"

#include "platform/scene/SplinePath.h"
#include "production/AwakeWorker.h"
#include "production/BobbinMachinePlaceholder.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/CropPlayerManager.h"
#include "production/FarmScript.h"
#include "production/GrowCotton.h"
#include "production/HapticCheckForWorker.h"
#include "production/SeederManager.h"

namespace lw {

ProductionObjects::ProductionObjects(std::string widgetName) : Widget(std::move(widgetName)) {}

// Movers go before the paths they ride; the plots before the managers that list them.
ProductionObjects::~ProductionObjects() {
    cottonStorageWorker.reset();
    farmTrollies.clear();
    farmTrollyHandler.reset();
    awakeWorker.reset();
    hapticCheckForWorker.reset();
    seederManager.reset();
    cropPlayerManager.reset();
    plots.clear();
    paths.clear();
}

}  // namespace lw
