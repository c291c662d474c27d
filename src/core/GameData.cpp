/*
 * Raises the workers' speed levels one step at a time, derives travel speeds from those levels and
 * finds machines by id. Each Calculate method hands its own fields to SpeedStep, which updates
 * level and travel speed together through references. RestoreTravelSpeeds applies the same formula
 * to levels that came from a saved record.
 */
#include "core/GameData.h"

namespace lw {
namespace {

// A worker's travel speed on its path for its speed level.
float TravelSpeed(float level, float reference, float base) { return level * reference / base; }

// One speed step. `capReachedAbove` selects the strict cap test.
float SpeedStep(float& level, float cap, float step, bool capReachedAbove, float reference, float base,
                float& travelSpeed) {
    // The tests differ only at the cap itself: with cap 5 and level 5, `>=` stops while `>` allows
    // one more step. The result is not cut to the cap, so 4.5 plus a step of 1 gives 5.5.
    const bool capped = capReachedAbove ? level > cap : level >= cap;
    if (capped) return travelSpeed;
    level += step;
    travelSpeed = TravelSpeed(level, reference, base);
    return travelSpeed;
}

}  // namespace

float GameData::CalculateCottonrBudeStorageWorkerSpeed() {
    return SpeedStep(trollyFectoryCottonbudeSpeed, trollyfectoryCottonbudeMaxSpeed,
                     trollyFectoryCottonbudeSpeedAddition, false, trollyFectoryCottonbudeSpeedDefrance,
                     trollyFectoryCottonbudeBaseSpeed, originalSpeed);
}

float GameData::CalculateBobbineWorkerSpeed() {
    return SpeedStep(bobbineWorkerSpeed, bobbineWorkerMaxSpeed, bobbineWorkerSpeedAddidtion, true,
                     bobbineWorkerSpeedDefrance, bobbineWorkerBaseSpeed, bobbineWorkerOrignalSpeed);
}

float GameData::CalculateLoomWorkerSpeed() {
    return SpeedStep(loomWorkerSpeed, loomWorkerMaxSpeed, loomWorkerSpeedAddition, false,
                     loomworkerSpeedDefrance, loomWorkerBaseSpeed, loomWorkerOrignalSpeed);
}

float GameData::CalculateWhiteClothWorkerSpeed() {
    return SpeedStep(whiteClothWorkerSpeed, whiteClothWorkerMaxSpeed, whiteClothWorkerAddition, false,
                     whiteClothWorkerSpeedDefrance, whiteClothWorkerBaseSpeed, whiteClothWorkerOrignalSpeed);
}

float GameData::CalculatepackagingWorkerSpeed() {
    return SpeedStep(packagingWorkerSpeed, packagingWorkerMaxSpeed, packagingWorkerAddition, false,
                     packagingWorkerSpeedDefrance, packagingWorkerBaseSpeed, packagingWorkerOrignalSpeed);
}

// Recomputes the trolley, bobbin and loom speeds only; the white-cloth and packaging speeds keep
// the values they have.
void GameData::RestoreTravelSpeeds() {
    originalSpeed = TravelSpeed(trollyFectoryCottonbudeSpeed, trollyFectoryCottonbudeSpeedDefrance,
                                trollyFectoryCottonbudeBaseSpeed);
    bobbineWorkerOrignalSpeed =
        TravelSpeed(bobbineWorkerSpeed, bobbineWorkerSpeedDefrance, bobbineWorkerBaseSpeed);
    loomWorkerOrignalSpeed = TravelSpeed(loomWorkerSpeed, loomworkerSpeedDefrance, loomWorkerBaseSpeed);
}

// The first match wins. The pointer leads into machineDataTests, so it holds only while that list
// keeps its elements in place.
MachineDataTest* GameData::FindMachine(std::string_view machineId) {
    for (auto& m : machineDataTests)
        if (m.machineId == machineId) return &m;
    return nullptr;
}

const MachineDataTest* GameData::FindMachine(std::string_view machineId) const {
    return const_cast<GameData*>(this)->FindMachine(machineId);
}

}  // namespace lw
