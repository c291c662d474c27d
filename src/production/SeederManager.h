#pragma once
#include <memory>
#include <vector>

#include "core/Behaviour.h"
#include "platform/base/Math.h"
#include "platform/scene/AnimatorData.h"
#include "production/Types.h"

namespace lw {

class GameManager;
struct Runtime;
class GrowCotton;
class Node;
class SeedingWorker;

// Owns the hired sowers and sends each standing one to the first empty plot no other sower has
// taken. Owned by the scene's production objects; the template and plots belong to the scene.
class SeederManager : public Behaviour {
public:
    static constexpr float kSpawnSpacing = 2.0f;

    explicit SeederManager(GameManager& manager);
    SeederManager(const SeederManager&) = delete;
    SeederManager& operator=(const SeederManager&) = delete;
    ~SeederManager() override;

    std::vector<std::unique_ptr<SeedingWorker>> listOfSeedingWorker;
    Node* seedPlayer = nullptr;  // the sower template (kept hidden)
    AnimatorData seedPlayerAnimator;
    FarmWorkerSettings seederSettings{"Idle", "Walk", "Plant", 5.0f, 7.0f};
    std::vector<GrowCotton*> growCottons;
    // The plot the sower continues at after a load (GameData::seedingIndex); new sowers start there.
    int seedingIndex = -1;

    // n > 0: n sowers for a load; n = 0: one hire. Then sends them to work.
    void SpawnPlayer(int n);
    void StartWorking();

    void Update() override;

private:
    SeedingWorker& AddSeeder(Vec3 localPosition);

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
};

}  // namespace lw
