/*
 * Creates sowers from a template and hands them plots. SpawnPlayer adds them through AddSeeder,
 * then StartWorking pairs standing sowers with free plots; a sower calls StartWorking again after
 * finishing a plot, which keeps the work going. A plot's state and its reservation flag decide
 * whether it is free, and its position in growCottons is the index a sower works by.
 */
#include "production/SeederManager.h"

#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "production/GrowCotton.h"
#include "production/SeedingWorker.h"

namespace lw {

SeederManager::SeederManager(GameManager& manager) : manager_(manager), runtime_(manager.GetRuntime()) {}

SeederManager::~SeederManager() = default;

// Without a template in a scene the sower gets a null body and works without walking. Its plot
// list is a copy, so growCottons must be filled before hiring.
SeedingWorker& SeederManager::AddSeeder(Vec3 localPosition) {
    Node* body = nullptr;
    if (seedPlayer && seedPlayer->GetScene()) {
        body = seedPlayer->GetScene()->Instantiate(seedPlayer, seedPlayer->Parent());
        body->SetName(seedPlayer->Name() + "_" + std::to_string(listOfSeedingWorker.size()));
        body->SetLocalPosition(localPosition);
        body->SetActive(true);
    }
    auto seeder = std::make_unique<SeedingWorker>(manager_, *this, body, Animator(seedPlayerAnimator));
    seeder->idleAnimationName = seederSettings.idleAnimationName;
    seeder->walkAnimationName = seederSettings.walkAnimationName;
    seeder->plantingAnimationName = seederSettings.actionAnimationName;
    seeder->MOVEMENT_SPEED = seederSettings.movementSpeed;
    seeder->processingTime = seederSettings.processingTime;
    seeder->startPos = localPosition;
    seeder->index = seedingIndex;
    seeder->growCottons = growCottons;
    listOfSeedingWorker.push_back(std::move(seeder));
    return *listOfSeedingWorker.back();
}

void SeederManager::SpawnPlayer(int n) {
    const Vec3 origin = seedPlayer ? seedPlayer->LocalPosition() : Vec3(0.0f);
    if (n > 0) {
        // With n = 3 and a template at x = 10, the sowers start at 10, 8 and 6.
        for (int i = 0; i < n; ++i)
            AddSeeder(origin - Vec3(kSpawnSpacing * static_cast<float>(i), 0.0f, 0.0f));
    } else {
        AddSeeder(origin);
    }
    StartWorking();
}

void SeederManager::StartWorking() {
    for (auto& seeder : listOfSeedingWorker) {
        if (seeder->workerState != WorkerState::Standing) continue;
        for (std::size_t p = 0; p < growCottons.size(); ++p) {
            GrowCotton* plot = growCottons[p];
            // A plot stays ReadyForSeeding while its sower is still walking, so the reservation is
            // what stops two sowers from choosing it.
            if (plot->isReservForSeeder || plot->cottonPlantState != CottonPlantState::ReadyForSeeding)
                continue;
            seeder->index = static_cast<int>(p);
            seeder->MovePlayer();
            plot->isReservForSeeder = true;
            break;
        }
    }
}

void SeederManager::Update() {
    const float dt = runtime_.clock.DeltaTime();
    for (auto& seeder : listOfSeedingWorker) seeder->Update(dt);
}

}  // namespace lw
