#pragma once
#include <filesystem>
#include <vector>

#include "meta/Missions.h"

namespace lw {

class GameScene;
class MissionObjects;

// The mission scene data of assets/scene/missions.json: the authored mission list (in the order
// missions become current), where the go-to button points the camera, and the statistics panel's
// title colours.
struct MissionSceneData {
    std::vector<float> bobbinMachinePosition;  // x, y, z
    std::vector<float> loomMachinePosition;    // x, y, z
    std::vector<float> activeTitleBgColor;     // r, g, b, a
    std::vector<float> inActiveTitleBgColor;   // r, g, b, a
    std::vector<Missions> missions;

    template <class V>
    void Fields(V& v) {
        v("bobbinMachinePosition", bobbinMachinePosition);
        v("loomMachinePosition", loomMachinePosition);
        v("activeTitleBgColor", activeTitleBgColor);
        v("inActiveTitleBgColor", inActiveTitleBgColor);
        v("missions", missions);
    }
};

// Reads and checks the mission scene data; throws std::runtime_error naming the file and what is
// wrong: a position without three parts, a colour without four, a repeated mission id, a counted
// mission without a positive target, or a missing mission 1 (UnlockMachine), 3 (CompleteOrder)
// or 4 (UpgradeLevel of a machine's optimisation, with a machineId), which the progress rules use.
MissionSceneData LoadMissionSceneData(const std::filesystem::path& file);

// Builds the missions and the statistics panel into the game scene: the HUD mission box with its
// go-to button, the reward button and the coming-soon marker; the mission list button and panel
// with its three rows; the statistics button and panel. Installs the Mission as the game manager's
// mission hook, the statistics as the world tap on the statistics board, and the progress sink as
// the order panel's and the machine upgrades' mission link when those are already built (so call
// it after BuildMeta and the economy builder, and before the game manager's first frame). Reads
// assets/scene/missions.json. Building a scene twice builds nothing the second time.
void BuildMissions(GameScene& scene);

// The mission objects of a scene built by BuildMissions; null when there are none.
MissionObjects* FindMissionObjects(const GameScene& scene);

}  // namespace lw
