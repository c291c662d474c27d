#pragma once
#include <string>

namespace lw {

class Mission;

// Where the stations and screens report what the missions count. Each report applies the fixed
// rules: the current mission takes the progress when it is of the matching kind, otherwise a
// waiting mission with a fixed id records it in the background (orders: mission 3; the first
// loom: mission 1; optimisation levels: mission 4, when it is about that machine).
//
//   progress.OrderClaimed();                          // a customer order was claimed
//   progress.FirstLoomBought();                       // loom_1 bought (screen or world unlock)
//   progress.IncomeLevelRaised(machineId, 12);        // the machine's incomeCurrentlevel
//   progress.OptimizeLevelRaised(machineId, 4);       // its levelNumberOptimize as an integer
//   progress.RevealMissionBox();                      // the tutorial shows the HUD box
//
// HireWorker missions have no report. Owned by the scene next to the Mission it drives.
class MissionProgress {
public:
    static constexpr int kOrderMissionId = 3;
    static constexpr int kLoomUnlockMissionId = 1;
    static constexpr int kOptimizeMissionId = 4;

    explicit MissionProgress(Mission& mission) : mission_(mission) {}

    void OrderClaimed();
    void FirstLoomBought();
    void IncomeLevelRaised(const std::string& machineId, int incomeCurrentlevel);
    void OptimizeLevelRaised(const std::string& machineId, int levelNumberOptimize);
    // GameData::isMissionHide = false and the HUD box is shown.
    void RevealMissionBox();

private:
    Mission& mission_;
};

}  // namespace lw
