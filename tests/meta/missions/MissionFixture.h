#pragma once
// A headless game with the missions and the statistics panel built before the game manager's first
// frame, optionally with a small inline mission list in place of the authored one, and taps that go
// through the real input router.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/MissionsBuilder.h"
#include "meta/Mission.h"
#include "meta/MissionDetailHolder.h"
#include "meta/MissionObjects.h"
#include "meta/MissionProgress.h"
#include "meta/Statistics.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"
#include "support/WidgetProbe.h"

namespace lw::test {

// Small mission records for inline lists.
inline Missions Upgrade(int id, std::string machineId, MachineUpgradeType kind, int minLevel, int maxLevel,
                        RewardType rewardType = RewardType::cash, int reward = 100) {
    Missions m;
    m.missionId = id;
    m.machineId = std::move(machineId);
    m.missionDetails = "Upgrade " + m.machineId;
    m.minLevel = minLevel;
    m.maxLevel = maxLevel;
    m.missionType = MissionType::UpgradeLevel;
    m.machineUpgradeType = kind;
    m.machines = Machines::Boobin;
    m.rewardType = rewardType;
    m.reward = IdleCurrency(reward);
    return m;
}
inline Missions Unlock(int id, RewardType rewardType = RewardType::cash, int reward = 100) {
    Missions m;
    m.missionId = id;
    m.machineId = "loom_1";
    m.missionDetails = "Buy the first Loom";
    m.maxLevel = 1;
    m.missionType = MissionType::UnlockMachine;
    m.machines = Machines::Loom;
    m.rewardType = rewardType;
    m.reward = IdleCurrency(reward);
    return m;
}
inline Missions Orders(int id, int target, RewardType rewardType = RewardType::dimond, int reward = 20) {
    Missions m;
    m.missionId = id;
    m.missionDetails = "Complete orders";
    m.maxLevel = target;
    m.missionType = MissionType::CompleteOrder;
    m.rewardType = rewardType;
    m.reward = IdleCurrency(reward);
    return m;
}

class MissionFixture : public ::testing::Test {
protected:
    // Boots the game with the missions built before the saved state loads; `list` replaces the
    // authored list (also for later restarts) and `revealed` stores isMissionHide = false first.
    void Boot(std::optional<std::vector<Missions>> list = std::nullopt) {
        if (list) list_ = std::move(list);
        f.host = std::make_unique<GameHost>(f.data, f.services.View(), lw::test::TestSceneConfig(), "test");
        for (int i = 0; i < 20 && !f.host->Game(); ++i) f.host->Frame(GameFixture::kFrame);
        ASSERT_NE(f.host->Game(), nullptr);
        BuildMissions(f.Game());
        objects = FindMissionObjects(f.Game());
        ASSERT_NE(objects, nullptr);
        if (list_) objects->mission->SetAuthoredMissions(*list_);
        for (int i = 0; i < 120 && !f.Started(); ++i) f.host->Frame(GameFixture::kFrame);
        ASSERT_TRUE(f.Started());
    }
    // Quits (saving) or just drops the running game, and boots again on the same store.
    void Restart(bool quit = true) {
        if (quit) f.host->Quit();
        f.host.reset();
        Boot();
    }
    // The tutorial's reveal of the HUD box.
    void Reveal() { objects->progress->RevealMissionBox(); }

    Mission& M() const { return *objects->mission; }
    MissionProgress& Progress() const { return *objects->progress; }
    Statistics& Stats() const { return *objects->statistics; }
    const std::vector<Missions>& List() const { return M().missionDatas.missions; }
    int CurrentIndex() const {
        return M().currentMission ? static_cast<int>(M().currentMission - List().data()) : -1;
    }

    Widget* W(const std::string& name) const { return f.host->Game()->ui->FindDescendant(name); }
    bool Shown(const std::string& name) const { return test::Shown(*f.host->Game(), name); }
    std::string TextOf(const std::string& name) const { return test::TextOf(*f.host->Game(), name); }
    float FillOf(const std::string& name) const {
        auto* image = dynamic_cast<Image*>(W(name));
        return image ? image->FillAmount() : -1.0f;
    }
    std::string SpriteOf(const std::string& name) const {
        auto* image = dynamic_cast<Image*>(W(name));
        return image ? image->sprite : "<no image " + name + ">";
    }
    int Events(const std::string& id) const {
        int n = 0;
        for (const auto& e : f.services.analytics.designEvents) n += e == id ? 1 : 0;
        return n;
    }

    // A finger tap on the widget's centre through the input router, then time for the press pulse.
    void Tap(const std::string& name) { test::Tap(f, name, 0.3f); }

    GameFixture f;
    MissionObjects* objects = nullptr;

private:
    std::optional<std::vector<Missions>> list_;
};

}  // namespace lw::test
