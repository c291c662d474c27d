#pragma once
// The small interfaces through which the missions and the statistics panel reach the tutorial,
// the camera, the world taps and the farm stations, which live in other folders. Every method has
// a do-nothing (or record-based) default, so both run and their tests play without those objects;
// the scene builder installs the real ones.
#include <optional>

#include "core/GameData.h"
#include "core/Types.h"
#include "platform/base/Math.h"

namespace lw {

// The mission box's neighbours: the tutorial's HUD button animation and the go-to button's camera
// and machine tap.
class IMissionLinks {
public:
    virtual ~IMissionLinks() = default;
    // The tutorial's HUD button animation stops while the mission list is open, and resumes after.
    virtual void StopHudButtonAnimation() {}
    virtual void ResumeHudButtonAnimation() {}
    // Centres the camera on a world point at once.
    virtual void FocusCamera(Vec3 /*point*/) {}
    // Taps the machine of this kind (Boobin or Loom) as if by the player: its upgrade view opens.
    virtual void TapMachine(Machines /*machines*/) {}
};

// The statistics panel's neighbours: the tutorial's HUD buttons and side tutorials, and the farm
// figures that only the farm stations know. The defaults read the farm record.
class IStatisticsLinks {
public:
    // A seeder's seconds to sow one plot when no station says otherwise.
    static constexpr float kDefaultSeedingTime = 7.0f;

    virtual ~IStatisticsLinks() = default;
    virtual void HideHudButtons() {}
    virtual void ShowHudButtons() {}
    // The panel closed: the tutorial may start a side tutorial that waited for it.
    virtual void StartPendingSideTutorial() {}
    // The seeding worker's processing time; nothing when no seeding worker exists.
    virtual std::optional<float> SeedingProcessingTime(const GameData& data) const {
        if (data.viruradOdiData.farmData.seeder.purchased <= 0) return std::nullopt;
        return kDefaultSeedingTime;
    }
    virtual int CottonPlantCount(const GameData& data) const {
        return static_cast<int>(data.cottonPlantDatas.size());
    }
    virtual int CottonCollectorCount(const GameData& data) const {
        return data.viruradOdiData.farmData.cottonCollector.purchased;
    }
};

}  // namespace lw
