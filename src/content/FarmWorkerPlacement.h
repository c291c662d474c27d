#pragma once
#include "economy/EconomyHooks.h"

namespace lw {

class ProductionObjects;

// Puts a newly hired collector or sower on the farm: the economy's hire operations reach the farm
// stations through this. Owned by the game scene; the stations are not owned.
class FarmWorkerPlacement : public IFarmWorkerStations {
public:
    explicit FarmWorkerPlacement(ProductionObjects& production) : production_(production) {}
    void PlaceCollector() override;
    void PlaceSeeder() override;

private:
    ProductionObjects& production_;
};

}  // namespace lw
