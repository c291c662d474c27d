#pragma once
// A booted headless game with the economy built on it and recording stand-ins for the stations,
// the machine screen, the tutorial, the missions and the money cues the economy talks to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EconomyBuilder.h"
#include "economy/EconomyObjects.h"
#include "economy/FarmWorkerPurchase.h"
#include "economy/MachineUpgrade.h"
#include "economy/PrestigeIconCue.h"
#include "economy/PrestigeManager.h"
#include "economy/UpgradeRecordSet.h"
#include "support/GameFixture.h"

namespace lw::test {

// Every call the economy makes on its hooks, as short texts in call order.
struct EconomyRecorder : IMachineModels,
                         IMachineScreen,
                         IUpgradeTutorial,
                         IUpgradeMissions,
                         IFarmWorkerStations,
                         IMoneyCues {
    std::vector<std::string> calls;
    IncomeBlock income;
    OptimizeBlock optimize;

    void SetModelStage(const std::string& id, int stage) override {
        calls.push_back("stage " + id + " " + std::to_string(stage));
    }
    void PlayEvolveEffect(const std::string& id) override { calls.push_back("evolve " + id); }
    void PlayUpgradeEffect(const std::string& id) override { calls.push_back("upgradeFx " + id); }
    void UpdateIncomeText(const IncomeBlock& b) override { income = b; }
    void UpdateMachineText(const OptimizeBlock& b) override { optimize = b; }
    void SetIncomeButton(bool valid) override { calls.push_back(valid ? "income+" : "income-"); }
    void SetOptimizeButton(bool valid) override { calls.push_back(valid ? "optimize+" : "optimize-"); }
    void DisableOptimizeButtonForWhile(bool) override { calls.push_back("optimizePause"); }
    void ShowOptimizeButton(bool shown) override { calls.push_back(shown ? "optimizeShown" : "maxMarker"); }
    void Close() override { calls.push_back("close"); }
    void StartLoomPurchaseTutorial() override { calls.push_back("loomTutorial"); }
    void OnBobbinIncomeLevel(int level) override { calls.push_back("step13 " + std::to_string(level)); }
    void MachineLevelReached(const std::string& id, int level) override {
        calls.push_back("mission income " + id + " " + std::to_string(level));
    }
    void OptimizationLevelReached(const std::string& id, int level) override {
        calls.push_back("mission optimize " + id + " " + std::to_string(level));
    }
    void PlaceCollector() override { calls.push_back("placeCollector"); }
    void PlaceSeeder() override { calls.push_back("placeSeeder"); }
    void ShowLoom3BasePlate() override { calls.push_back("plate3"); }
    void ShowPrestigeIcon(bool shown) override { calls.push_back(shown ? "icon+" : "icon-"); }

    // The calls that start with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
    bool Has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
};

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.Boot();
        BuildEconomy(f.Game());  // the scene has built it already: a second call adds nothing
        objects = FindEconomyObjects(f.Game());
        ASSERT_NE(objects, nullptr);
        // The recorder stands where the cue hook installed before the economy's would be.
        objects->prestigeIconCue->next = &recorder;
        objects->hooks.models = &recorder;
        objects->hooks.machineScreen = &recorder;
        objects->hooks.tutorial = &recorder;
        objects->hooks.missions = &recorder;
        objects->hooks.farm = &recorder;
        f.services.analytics.designEvents.clear();
    }

    MachineDataTest& Machine(const char* id) {
        MachineDataTest* m = f.Data().FindMachine(id);
        EXPECT_NE(m, nullptr) << id;
        return *m;
    }
    // Sets the money balance to exactly `amount`.
    void SetMoney(const IdleCurrency& amount) {
        f.View().ResetBalances();
        f.View().AddIncome(amount);
    }
    double Money() { return f.View().income().RealValue(); }
    const std::vector<std::string>& Events() const { return f.services.analytics.designEvents; }

    GameFixture f;
    EconomyRecorder recorder;
    EconomyObjects* objects = nullptr;
};

}  // namespace lw::test
