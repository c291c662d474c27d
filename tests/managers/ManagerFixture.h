#pragma once
// A headless game with the managers built in before the game manager's first frame, a recording
// tutorial and machine screen, and taps that go through the real input router.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ManagersBuilder.h"
#include "core/GameData.h"
#include "core/MachineDataTest.h"
#include "managers/AllManager.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerDetailHolder.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/ManagerWalk.h"
#include "managers/TrollyManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"
#include "support/WidgetProbe.h"

namespace lw::test {

// The test sets started and index to choose the tutorial state the managers see; the other calls
// leave a word each in calls, so their order can be checked.
struct FakeManagerTutorial : IManagerTutorial {
    bool started = false;
    int index = 0;
    std::vector<std::string> calls;
    bool IsManagerTutorialStarted() const override { return started; }
    int ManagerTutorialIndex() const override { return index; }
    // Advancing really moves the index, so a manager that asks again afterwards sees the next
    // step.
    void UpdateManagerTutorialIndex() override {
        ++index;
        calls.push_back("advance");
    }
    void HideManagerAreaArrow() override { calls.push_back("hideArrow"); }
    void StopCameraFollow() override { calls.push_back("stopFollow"); }
    void CheckAnyTutorialLeft() override { calls.push_back("checkLeft"); }
    void StopHudButtonAnimation() override { calls.push_back("stopHud"); }
    void ResumeHudButtonAnimation() override { calls.push_back("resumeHud"); }
    // Two calls read as "hideArrow,advance" and none as an empty string.
    std::string Calls() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : ",") + c;
        return s;
    }
};

// refreshed holds addresses of machines in the running game, so entries from before a Restart must
// not be dereferenced.
struct FakeMachineScreen : IManagerScreens {
    bool open = false;
    std::vector<MachineWorkerManager*> refreshed;
    bool IsMachineViewOpen() const override { return open; }
    void RefreshMachineViewManager(MachineWorkerManager& m) override { refreshed.push_back(&m); }
};

class ManagerFixture : public ::testing::Test {
protected:
    // Boots the game; the managers are built (and load their records) before the saved state is loaded.
    void Boot() {
        f.host = std::make_unique<GameHost>(f.data, f.services.View(), lw::test::TestSceneConfig(), "test");
        for (int i = 0; i < 20 && !f.host->Game(); ++i) f.host->Frame(GameFixture::kFrame);
        // A failed ASSERT leaves only Boot; the calling test goes on unless it checks
        // HasFatalFailure.
        ASSERT_NE(f.host->Game(), nullptr);
        BuildManagers(f.Game());
        objects = FindManagerObjects(f.Game());
        ASSERT_NE(objects, nullptr);
        // Each Boot has new manager objects, so the links are set again, and before the frames
        // that start the game.
        objects->managerUpdateHandler->links = {&tutorial, &screen};
        objects->allManager->links = {&tutorial, &screen};
        for (int i = 0; i < 120 && !f.Started(); ++i) f.host->Frame(GameFixture::kFrame);
        ASSERT_TRUE(f.Started());
    }
    // Quits (saving), tears the game down and boots a new one on the same store.
    void Restart() {
        // Quit must come before the reset, while there is still a game to save. References taken
        // from Machine, Trolly or Record end with the old host, but the recorders keep their flags
        // and calls.
        f.host->Quit();
        f.host.reset();
        objects = nullptr;
        Boot();
    }

    // The accessors from here to Trolly dereference objects, so they need a successful Boot first.
    ManagerUpdateHandler& Panel() const { return *objects->managerUpdateHandler; }
    AllManager& List() const { return *objects->allManager; }
    ManagerHandler& Handler() const { return *objects->managerHandler; }
    MachineWorkerManager& Machine(const std::string& name) const {
        auto* m = dynamic_cast<MachineWorkerManager*>(objects->Find(name));
        EXPECT_NE(m, nullptr) << name;
        return *m;
    }
    TrollyManager& Trolly(const std::string& name) const {
        auto* m = dynamic_cast<TrollyManager*>(objects->Find(name));
        EXPECT_NE(m, nullptr) << name;
        return *m;
    }
    // Returns the live record, so a change reaches the running game. An unknown id fails the test
    // and yields the first record, which lets the test run on to its end.
    MachineDataTest& Record(const std::string& machineId) {
        for (auto& m : f.Data().machineDataTests)
            if (m.machineId == machineId) return m;
        ADD_FAILURE() << "no machine " << machineId;
        return f.Data().machineDataTests.front();
    }
    // Sets the biz coin balance to `amount`.
    void SetBizCoins(int amount) {
        // Goes through AddBizCoin twice: with 250 held and 100 wanted it adds -250, then 100.
        f.View().AddBizCoin(-f.View().bizCoin());
        f.View().AddBizCoin(IdleCurrency(amount));
    }
    double BizCoins() { return f.View().bizCoin().RealValue(); }

    Widget* W(const std::string& name) const { return f.host->Game()->ui->FindDescendant(name); }
    bool Shown(const std::string& name) const { return test::Shown(*f.host->Game(), name); }
    std::string TextOf(const std::string& name) const { return test::TextOf(*f.host->Game(), name); }
    // A finger tap on the widget's centre through the input router, then time for the press pulse.
    void Tap(const std::string& name) { test::Tap(f, name, 0.5f); }

    GameFixture f;
    FakeManagerTutorial tutorial;
    FakeMachineScreen screen;
    ManagerObjects* objects = nullptr;
};

}  // namespace lw::test
