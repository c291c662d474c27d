#pragma once
// A headless game with the factory's production stations built before its first frame, plus the
// few player actions the farm and vehicle screens would take (hiring, buying a trolley).
#include <cmath>
#include <memory>

#include "content/FactoryBuilder.h"
#include "core/GameData.h"
#include "production/BobbinMachinePlaceholder.h"
#include "production/CollectCotton.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/CropPlayerManager.h"
#include "production/GrowCotton.h"
#include "production/ProductionObjects.h"
#include "production/SeederManager.h"
#include "production/SeedingWorker.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"

namespace lw::test {

class FactoryFixture : public GameFixture {
public:
    GameScene& BootFactory() {
        host = std::make_unique<GameHost>(data, services.View(), TestSceneConfig(withTutorial), "test");
        for (int i = 0; i < 120 && !host->Game(); ++i) host->Frame(kFrame);
        BuildFactory(*host->Game());  // the scene has built it already: a second call adds nothing
        UsePlaceholderMachine();
        for (int i = 0; i < 120 && !Started(); ++i) host->Frame(kFrame);
        return Game();
    }
    GameScene& RestartFactory() {
        host->Quit();
        host.reset();
        return BootFactory();
    }

    ProductionObjects& P() { return *FindProductionObjects(Game()); }
    // The farm side is tested on its own: the storage worker feeds the stand-in machine, which
    // keeps what it gets, instead of the real bobbin machines that spin it away.
    void UsePlaceholderMachine() {
        ProductionObjects& p = P();
        p.hooks.bobbinMachines = p.bobbinMachine.get();
        p.cottonStorageWorker->bobbinMachineManager = p.bobbinMachine.get();
        p.cottonStorageWorker->capacity = p.bobbinMachine->input.Capacity();
    }
    CropPlayerManager& Crops() { return *P().cropPlayerManager; }
    CottonFarmTrollyWorkerHandler& Trollies() { return *P().farmTrollyHandler; }
    CottonFarmTrolleyWorker& Trolley(int i) { return *P().farmTrollies[static_cast<std::size_t>(i)]; }
    CottonStorageWorker& StorageWorker() { return *P().cottonStorageWorker; }
    GrowCotton& Plot(int i) { return *P().plots[static_cast<std::size_t>(i)]; }
    double Money() { return View().income().RealValue(); }

    // The farm panel's hire: one more collector, productivity 45 / hired.
    void HireCollector() {
        CottonCollector& c = Data().viruradOdiData.farmData.cottonCollector;
        c.purchased += 1;
        c.productivity = 45.0f / static_cast<float>(c.purchased);
        Crops().SpawnPlayer(0);
    }
    void HireSeeder() {
        Data().viruradOdiData.farmData.seeder.purchased += 1;
        P().seederManager->SpawnPlayer(0);
    }
    // The vehicle screen's purchase of the next farm trolley.
    void BuyTrolley() {
        Data().currentFarmTrolly += 1;
        Trollies().PurchaseNewForkLift();
    }
    // The farm storage holding `n` bundles, as after a load.
    void SetFarmStorage(int n) {
        Data().farmStorage = n;
        Crops().RestoreStorage(n);
    }
    // Every plot but the first `ripe` ones empty.
    void KeepRipe(int ripe) {
        for (std::size_t i = static_cast<std::size_t>(ripe); i < P().plots.size(); ++i)
            P().plots[i]->cottonPlantState = CottonPlantState::ReadyForSeeding;
    }
    int Working() {
        int n = 0;
        for (auto& c : Crops().listOfCropPlayer) n += c->workerState == WorkerState::Working;
        return n;
    }
    // Runs frames until `done` holds or `seconds` have passed; returns the seconds it took.
    template <class F>
    float RunUntil(F done, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            if (done()) return static_cast<float>(i) * kFrame;
            host->Frame(kFrame);
        }
        return done() ? seconds : -1.0f;
    }
};

}  // namespace lw::test
