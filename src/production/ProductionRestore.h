#pragma once
#include "core/Hooks.h"

namespace lw {

class ProductionObjects;

// The farm's, the farm trolleys' and the factory cotton storage's part of loading and of a new
// game. The stations further down the chain chain their own restore behind it through `next`,
// which gets every call after this one's own work. Owned by the production objects it restores.
class ProductionRestore : public IStationRestore {
public:
    explicit ProductionRestore(ProductionObjects& objects) : objects_(objects) {}

    IStationRestore* next = nullptr;

    // The farm storage's count and next slot; the sowers continue at seedingIndex.
    void RestoreFarm(GameData& data) override;
    // Saved plot states, the farm storage shown, hired collectors and sowers spawned.
    void RestorePlots(GameData& data) override;
    // Farm trolleys activated; the storage worker's capacity and path speed.
    void RestoreFactoryCottonStorage(GameData& data) override;
    void RestoreBobbinMachines(GameData& data) override;
    void RestoreLoomStorage(GameData& data) override;
    void RestoreLooms(GameData& data) override;
    void RestoreWhiteClothStorage(GameData& data) override;
    // One collector hired, the farm trolleys activated.
    void StartPrestigeGame(GameData& data) override;
    // The trolleys' capacities from the new record.
    void ApplyNewGameCapacities(GameData& data) override;

private:
    IStationRestore& Next() const { return next ? *next : fallback_; }

    ProductionObjects& objects_;
    static inline IStationRestore fallback_;
};

}  // namespace lw
