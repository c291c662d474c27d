#pragma once
#include <functional>
#include <vector>

#include "core/Types.h"
#include "platform/base/Math.h"

namespace lw {

class CropPlayerManager;
class GameManager;
struct Runtime;
class Node;
class SeederManager;
class Widget;

// One farm plot and the cotton plant on it: sown, grown through three stage models in
// `totalTimeForGrow` seconds, ripe with five buds, picked, empty again. Its state is saved in
// GameData::cottonPlantDatas under its `index`. Owned by the scene's production objects; the
// models are scene nodes (stage models are authored at full scale 1).
class GrowCotton {
public:
    static constexpr int kStages = 3;
    static constexpr int kBuds = 5;

    explicit GrowCotton(GameManager& manager);
    ~GrowCotton();
    GrowCotton(const GrowCotton&) = delete;
    GrowCotton& operator=(const GrowCotton&) = delete;

    int index = 0;
    Node* plot = nullptr;              // the plot object; workers walk to its position
    std::vector<Node*> cottonPlants;   // stage 0, 1, 2 (2 is the ripe plant)
    std::vector<Node*> cottonBuds;     // picked one by one
    Widget* particleHolder = nullptr;  // where reward texts appear
    float totalTimeForGrow = 75.0f;
    // With no saved data every plot starts ripe.
    CottonPlantState cottonPlantState = CottonPlantState::ReadyForCollect;
    bool isReserv = false;           // a collector has been sent here (not saved)
    bool isReservForSeeder = false;  // a sower has been sent here (not saved)

    CropPlayerManager* cropPlayerManager = nullptr;
    SeederManager* seederManager = nullptr;

    // Grows the plant: each stage model scales up over totalTimeForGrow / 3; when ripe the plot
    // saves itself, sends collectors and calls `action`. Restarts a growth already running.
    void StartGrow(std::function<void()> action = {});
    // Writes the state into cottonPlantDatas (updating the entry of `index`, else appending one).
    void SaveData();
    void EnableCottonPlant();
    // The plant has been picked: the plot is empty, sowers are sent, the state saved.
    void DisableCottonPlant();
    // The saved state given back after a load: Seeding becomes an empty plot, Growing grows again
    // from the start, ReadyForCollect shows the ripe plant only, any other state shows nothing.
    void RestoreState(CottonPlantState saved);

    Vec3 Position() const;
    bool IsGrowing() const;

private:
    void ScaleStage(int stage, float scale);
    Node* Stage(int stage) const;

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
};

}  // namespace lw
