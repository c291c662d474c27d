#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "managers/MachineManagerData.h"
#include "managers/ManagerCommanData.h"
#include "managers/TrollyManagerData.h"

namespace lw {

class GameScene;
class ManagerObjects;

// A manager's figure in the world: where its walk starts and ends, its colour and its walk.
struct ManagerFigureSceneData {
    std::vector<float> start;  // x, y, z
    std::vector<float> end;    // x, y, z
    std::vector<float> color{0.35f, 0.45f, 0.85f, 1.0f};
    float moveSpeed = 2.0f;
    float rotateSpeed = 1.0f;
    float waitTime = 3.0f;
    std::string walkAnimation = "Walk";
    std::string idleAnimation = "Idle";

    template <class V>
    void Fields(V& v) {
        v("start", start);
        v("end", end);
        v("color", color);
        v("moveSpeed", moveSpeed);
        v("rotateSpeed", rotateSpeed);
        v("waitTime", waitTime);
        v("walkAnimation", walkAnimation);
        v("idleAnimation", idleAnimation);
    }
};

// One manager of the scene: its class (`kind`), its cost steps, its starting records and, for
// the kinds with one, its figure (named by managerCommanData.managerObj).
struct ManagerSceneEntry {
    std::string kind;
    int cardDefrance = 2;
    int bizCoinDefrance = 25;
    ManagerCommanData managerCommanData;
    MachineManagerData machineManagerData;
    TrollyManagerData trollyManagerData;
    std::optional<ManagerFigureSceneData> figure;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("cardDefrance", cardDefrance);
        v("bizCoinDefrance", bizCoinDefrance);
        v("managerCommanData", managerCommanData);
        v("machineManagerData", machineManagerData);
        v("trollyManagerData", trollyManagerData);
        v("figure", figure);
    }
};

// The manager scene data of assets/scene/managers.json. The order of machineWorkerManagers is the
// handler's order (the first one gains the card of each prestige).
struct ManagersSceneData {
    std::vector<float> officePosition;  // x, y, z of the manager office
    std::vector<ManagerSceneEntry> machineWorkerManagers;
    std::vector<ManagerSceneEntry> trollyManagers;

    template <class V>
    void Fields(V& v) {
        v("officePosition", officePosition);
        v("machineWorkerManagers", machineWorkerManagers);
        v("trollyManagers", trollyManagers);
    }
};

// Reads and checks manager scene data. Throws std::runtime_error naming the file and the manager
// or key at fault: an unknown kind for its list, an empty or repeated manager name (the name is
// the key of the saved record), a manager type that does not match its list, a figure missing,
// unnamed, repeated or given to a kind without one, a point without three parts, a colour without
// four, fewer than one card needed, or negative cost steps or times.
ManagersSceneData ParseManagersSceneData(const std::string& text, const std::string& source);
ManagersSceneData LoadManagersSceneData(const std::filesystem::path& file);

// Builds the managers into the game scene: the managers with their figures walking in the world,
// the manager office, the manager panel, the manager list with its not-enough-resource panel and
// the HUD's manager button, owned by a ManagerObjects widget of the UI tree; taps on the office
// and on the figures are routed to the list and the panel, and the handler is installed as the
// game manager's manager hook. Each manager loads its saved record here, before the game
// manager's first frame (the new game needs the multipliers). Reads assets/scene/managers.json.
// Call once.
void BuildManagers(GameScene& scene);
void BuildManagers(GameScene& scene, const std::filesystem::path& managersJson);

// The manager objects of a scene built by BuildManagers; null when there are none.
ManagerObjects* FindManagerObjects(const GameScene& scene);

}  // namespace lw
