#include <gtest/gtest.h>

#include "managers/ManagerFixture.h"
#include "platform/scene/Node.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

class ManagerRecords : public test::ManagerFixture {
protected:
    void LevelUp(MachineWorkerManager& m) {
        m.managerCommanData.currentCardTotal = m.managerCommanData.requiredCard;
        SetBizCoins(m.managerCommanData.requiredBizCoin);
        Panel().SetMachineWorkerManager(&m);
        Panel().UpdateMachineManager();
        Panel().Hide();
    }
};

// Each manager's record is stored under its name and read back by the next game, figure and all;
// the second bobbin manager, which has no figure, keeps its level too.
TEST_F(ManagerRecords, SavedUnderTheNameAndRestoredAfterARestart) {
    Boot();
    LevelUp(Machine("Nora"));
    LevelUp(Machine("Idris"));
    Trolly("Otto").managerCommanData.isActive = true;
    Restart();

    for (const char* name : {"Nora", "Idris"}) {
        SCOPED_TRACE(name);
        const MachineWorkerManager& m = Machine(name);
        EXPECT_EQ(m.managerCommanData.managerLevel, 1);
        EXPECT_TRUE(m.managerCommanData.isUnlock);
        EXPECT_FLOAT_EQ(m.machineManagerData.incomeMultiplier, 1.5f);
        EXPECT_EQ(m.managerCommanData.requiredCard, 4);
        EXPECT_EQ(m.managerCommanData.currentCardTotal, 0);
    }
    EXPECT_TRUE(Trolly("Otto").managerCommanData.isActive);
    // The figure is named in the record and shown (walking) because the manager is unlocked.
    Node* figure = Machine("Nora").Figure();
    EXPECT_TRUE(figure->IsActive());
    EXPECT_TRUE(Machine("Nora").managerWalk->IsMoving());
    EXPECT_FALSE(Machine("Lena").Figure()->IsActive());

    const auto stored = FromJson<ManagerPersonalData::MachineWorker>(f.data.GetString("Nora"));
    EXPECT_EQ(stored.managerCommanData.managerObj, "BobbinManagerFigure");
    EXPECT_EQ(stored.managerCommanData.managerActiveSprite, "icon_nora");
    EXPECT_EQ(f.data.GetString("Nora").rfind(
                  R"({"managerData":{"incomeMultiplier":1.5},"managerCommanData":{"managerName":"Nora",)", 0),
              0u);
    EXPECT_FALSE(f.log.Contains("Manager obj is null"));
}

TEST_F(ManagerRecords, UnreadableRecordKeepsTheSceneValues) {
    for (const char* text : {"##", "", "[1, 2]", R"({"managerData": {"incomeMultiplier": "many"}})"}) {
        SCOPED_TRACE(text);
        f.store.DeleteAll();
        f.data.SetString("Nora", text);
        f.host.reset();
        Boot();
        const MachineWorkerManager& nora = Machine("Nora");
        EXPECT_EQ(nora.managerCommanData.managerName, "Nora");
        EXPECT_EQ(nora.managerCommanData.currentCardTotal, 2);
        EXPECT_EQ(nora.managerCommanData.requiredBizCoin, 25);
        EXPECT_FLOAT_EQ(nora.machineManagerData.incomeMultiplier, 1.0f);
    }
}

// A stored record that lacks fields reads them as a record made in code: one card needed,
// multiplier 1, everything else empty; a missing figure name is logged.
TEST_F(ManagerRecords, PartialRecordReadsCodeDefaults) {
    f.data.SetString("Nora", R"({"managerCommanData": {"managerName": "Nora", "managerLevel": 4}})");
    Boot();
    const MachineWorkerManager& nora = Machine("Nora");
    EXPECT_EQ(nora.managerCommanData.managerLevel, 4);
    EXPECT_EQ(nora.managerCommanData.requiredCard, 1);
    EXPECT_EQ(nora.managerCommanData.requiredBizCoin, 0);
    EXPECT_FLOAT_EQ(nora.machineManagerData.incomeMultiplier, 1.0f);
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "Manager obj is null - Nora"));
    // The figure is put back from the scene when the manager starts.
    EXPECT_EQ(nora.managerCommanData.managerObj, "BobbinManagerFigure");
}

// The new game multiplies each machine's income by its manager's multiplier; the hook answers
// nothing for a kind that no machine manager serves.
TEST_F(ManagerRecords, NewGameUsesTheStoredMultipliers) {
    ManagerPersonalData::MachineWorker lena;
    lena.managerData.incomeMultiplier = 3.0f;
    lena.managerCommanData.managerName = "Lena";
    lena.managerCommanData.managerSubType = ManagerSubType::loom_1;
    lena.managerCommanData.managerLevel = 2;  // 1.5 x 2: the multiplier of two level-ups
    lena.managerCommanData.isUnlock = true;
    f.data.SetString("Lena", ToJson(lena));
    Boot();
    const MachineDataTest defaults[] = {MachineDataTest::DefaultMachines()[0]};  // loom_1
    ASSERT_EQ(defaults[0].machineId, "loom_1");
    EXPECT_NEAR(Record("loom_1").income.RealValue(), defaults[0].income.RealValue() * 3.0, 1e-9);
    EXPECT_NEAR(Record("bobbin_1").income.RealValue(), 40.2, 1e-9);

    const struct {
        ManagerSubType type;
        std::optional<double> multiplier;
    } cases[] = {{ManagerSubType::loom_1, 3.0},
                 {ManagerSubType::bobbin_1, 1.0},
                 {ManagerSubType::FarmTrolly, std::nullopt},
                 {ManagerSubType::none, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Handler().MachineManagerIncomeMultiplier(c.type), c.multiplier);
}

TEST_F(ManagerRecords, PrestigeCardGoesToTheFirstMachineManager) {
    Boot();
    ASSERT_EQ(Handler().machineWorkerManagers.front(), &Machine("Nora"));
    Handler().AddCardToFirstMachineManager();
    EXPECT_EQ(Machine("Nora").managerCommanData.currentCardTotal, 3);
    EXPECT_EQ(Machine("Idris").managerCommanData.currentCardTotal, 0);
}

// Machine managers save when focus is lost; trolley managers on every focus change.
TEST_F(ManagerRecords, FocusChangesSaveByKind) {
    Boot();
    const struct {
        bool paused, machineSaved, trollySaved;
    } cases[] = {{true, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paused);
        f.data.DeleteKey("Nora");
        f.data.DeleteKey("Otto");
        f.host->Pause(c.paused);
        EXPECT_EQ(f.data.HasKey("Nora"), c.machineSaved);
        EXPECT_EQ(f.data.HasKey("Otto"), c.trollySaved);
    }
}

}  // namespace
}  // namespace lw
