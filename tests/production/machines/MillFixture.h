/*
 * Boots a game on the fixture's data store, builds factory and mill into it, and connects the
 * fakes through the mill's hooks. The accessors look the mill up again at each call, so they work
 * after a restart, while references taken before it do not. Setters such as FillBobbinStore put
 * the mill into a wanted state without playing up to it, and RunUntil then steps frames until a
 * condition holds.
 */
#pragma once
// A headless game with the factory and the mill built before its first frame, recording fakes for
// the order, tutorial and screen hooks of the mill, and a few helpers that act as the screens would.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/FactoryBuilder.h"
#include "content/MillBuilder.h"
#include "core/ActionEvents.h"
#include "core/GameData.h"
#include "core/MachineDataTest.h"
#include "platform/scene/Node.h"
#include "platform/scene/SlotStorage.h"
#include "platform/scene/SplinePath.h"
#include "production/BobbinMachineHandler.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineManager.h"
#include "production/LoomWorker.h"
#include "production/LoomWorkerHandler.h"
#include "production/MillObjects.h"
#include "production/PackagingTruckHandler.h"
#include "production/PackagingWorker.h"
#include "production/WhiteClothStorage.h"
#include "production/WhiteClothWorker.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"

namespace lw::test {

// The test writes the first three fields as the order's answers; clothStored counts the mill's
// notifications. By default there is no accepted order and nothing remains to deliver.
struct FakeOrder : IOrderDelivery {
    int remaining = 0;
    bool completed = false;
    bool accepted = false;
    int clothStored = 0;
    int RemainingProduct() const override { return remaining; }
    bool IsOrderCompleted() const override { return completed; }
    bool IsOrderAccepted() const override { return accepted; }
    void OnClothStored() override { ++clothStored; }
};

// Counts the tutorial steps the mill asks for. The packaging status is the one value the mill can
// write and read back; it starts as Completed.
struct FakeTutorial : IMillTutorial {
    int loomPurchaseStarts = 0;
    int farmPanelSteps = 0;
    bool panelOpen = false;
    TutorialStatus packaging = TutorialStatus::Completed;
    bool IsAnyPanelOpen() const override { return panelOpen; }
    void StartLoomPurchaseTutorial() override { ++loomPurchaseStarts; }
    void HideFarmPanelAndAdvance() override { ++farmPanelSteps; }
    TutorialStatus PackagingTutorialStatus() const override { return packaging; }
    void SetPackagingTutorialStatus(TutorialStatus s) override { packaging = s; }
};

// Opens nothing and keeps the ids in call order, so a test can check which panels were asked for
// and how often.
struct FakeScreens : IMillScreens {
    std::vector<std::string> panelsOpened;
    void OpenMachinePanel(const std::string& id) override { panelsOpened.push_back(id); }
};

// The fakes belong to the fixture and not to the game, so their counts and lists carry over a
// RestartMill unless the test resets them.
class MillFixture : public GameFixture {
public:
    // Boots the game with the factory and the mill; `prepare` runs on the saved store first.
    GameScene& BootMill() {
        host = std::make_unique<GameHost>(data, services.View(), TestSceneConfig(withTutorial), "test");
        // Stops as soon as the scene exists, so the builders below run before its first frame. The
        // limit of 120 frames keeps a failed boot from looping for ever.
        for (int i = 0; i < 120 && !host->Game(); ++i) host->Frame(kFrame);
        BuildFactory(*host->Game());
        BuildMill(*host->Game());
        for (int i = 0; i < 120 && !Started(); ++i) host->Frame(kFrame);
        // The hooks live in the mill just built, so they are set again on each boot. They are set
        // after the start frames, so the fakes see only what happens from here on.
        Mill().hooks.order = &order;
        Mill().hooks.tutorial = &tutorial;
        Mill().hooks.screens = &screens;
        return Game();
    }
    // Saves as on quit and boots again on the same store.
    GameScene& RestartMill() {
        // Quit comes first so that the progress is in the store, and the old host is gone before a
        // new one opens the same data.
        host->Quit();
        host.reset();
        return BootMill();
    }

    MillObjects& Mill() { return *FindMillObjects(Game()); }
    // Machines, looms and loom workers are numbered from 1 as in the saved ids: Bobbin(1) is
    // bobbinMachines[0].
    BobbinMachineManager& Bobbin(int i = 1) {
        return *Mill().bobbinMachines[static_cast<std::size_t>(i - 1)];
    }
    BobbinStorageWorker& Forklift() { return *Mill().bobbinStorageWorker; }
    LoomMachine& Loom(int i) { return *Mill().looms[static_cast<std::size_t>(i - 1)]; }
    LoomMachineManager& Looms() { return *Mill().loomMachineManager; }
    LoomWorker& LoomWorkerNo(int i) { return *Mill().loomWorkers[static_cast<std::size_t>(i - 1)]; }
    WhiteClothWorker& ClothWorker() { return *Mill().whiteClothWorker; }
    WhiteClothStorage& Warehouse() { return *Mill().whiteClothStorage; }
    PackagingWorker& Packer() { return *Mill().packagingWorker; }
    PackagingTruckHandler& Truck() { return *Mill().packagingTruckHandler; }
    // The id must exist, as the result of the lookup is dereferenced unchecked.
    MachineDataTest& Record(const char* id) { return *Data().FindMachine(id); }
    double Money() { return View().income().RealValue(); }

    // The purchase panel's steps for a loom.
    void BuyLoom(int i) {
        // Takes 1 to 3; BuyLoom(2) sets loomMachineUnlock_2 and then unlocks looms[1].
        bool* flags[3] = {&Data().loomMachineUnlock_1, &Data().loomMachineUnlock_2,
                          &Data().loomMachineUnlock_3};
        *flags[i - 1] = true;
        Loom(i).MachineUnLock();
        Seconds(0.5f);
    }
    // The bobbin store holding `n` bobbins.
    void FillBobbinStore(int n) {
        // Goes through the save so that the saved count and the forklift's own state agree.
        Data().loomStorageCount = n;
        Forklift().SetStoreFromSave(Data());
    }
    // Loom outputs as after a load.
    void SetLoomOutput(int loom, int n) {
        // Sets the loom's two counters in memory; the saved data is not written here.
        Loom(loom).currentStorage = n;
        Loom(loom).index = n;
    }

    template <class F>
    float RunUntil(F done, float seconds) {
        // Rounds, because a float product just below a whole number would otherwise lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            // Tested once before each frame, so a condition that already holds returns 0, and a
            // condition that records values samples every frame.
            if (done()) return static_cast<float>(i) * kFrame;
            Frames(1);
        }
        // One last test covers the final frame; -1 means the time ran out, which callers catch
        // with a check for more than 0.
        return done() ? seconds : -1.0f;
    }

    FakeOrder order;
    FakeTutorial tutorial;
    FakeScreens screens;
};

}  // namespace lw::test
