#include <gtest/gtest.h>

#include "managers/ManagerFixture.h"
#include "platform/scene/Node.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

class ManagerLevelUp : public test::ManagerFixture {
protected:
    void SetUp() override { Boot(); }
};

// From the scene values (multiplier 1, two cards needed, 25 biz coins), each level-up steps the
// multiplier by 1.5, 2, 3, doubles the cards, asks 25 biz coins per level and multiplies the
// machine's income by the new multiplier.
TEST_F(ManagerLevelUp, SuccessiveLevelUpsStepMultiplierCostsAndIncome) {
    MachineWorkerManager& nora = Machine("Nora");
    ASSERT_EQ(nora.managerCommanData.managerSubType, ManagerSubType::bobbin_1);
    ASSERT_EQ(nora.machineManagerData.incomeMultiplier, 1.0f);
    ASSERT_EQ(nora.managerCommanData.requiredCard, 2);
    ASSERT_EQ(nora.managerCommanData.requiredBizCoin, 25);
    const struct {
        float multiplier;
        int level, nextCards, nextBizCoins;
        double incomeFactor;
    } steps[] = {{1.5f, 1, 4, 25, 1.5}, {3.0f, 2, 8, 50, 3.0}, {9.0f, 3, 16, 75, 9.0}};
    Panel().SetMachineWorkerManager(&nora);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.level);
        ManagerCommanData& c = nora.managerCommanData;
        c.currentCardTotal = c.requiredCard + 1;  // one card left over
        SetBizCoins(c.requiredBizCoin + 7);
        const double income = Record("bobbin_1").income.RealValue();
        Panel().UpdateMachineManager();
        EXPECT_FLOAT_EQ(nora.machineManagerData.incomeMultiplier, s.multiplier);
        EXPECT_EQ(c.managerLevel, s.level);
        EXPECT_TRUE(c.isUnlock);
        EXPECT_EQ(c.currentCardTotal, 1);
        EXPECT_EQ(c.requiredCard, s.nextCards);
        EXPECT_EQ(c.requiredBizCoin, s.nextBizCoins);
        EXPECT_NEAR(BizCoins(), 7.0, 1e-9);
        EXPECT_NEAR(Record("bobbin_1").income.RealValue(), income * s.incomeFactor, 1e-9 * income);
    }
}

TEST_F(ManagerLevelUp, PanelShowsCurrentAndNextMultiplier) {
    const struct {
        int level;
        float multiplier;
        const char *current, *next;
    } cases[] = {
        {0, 1.0f, "x1", "x1.5"}, {1, 1.5f, "x1.5", "x3"}, {2, 3.0f, "x3", "x9"}, {5, 81.0f, "x81", "x243"}};
    MachineWorkerManager& nora = Machine("Nora");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        nora.managerCommanData.managerLevel = c.level;
        nora.managerCommanData.isUnlock = c.level > 0;
        nora.machineManagerData.incomeMultiplier = c.multiplier;
        Panel().SetMachineWorkerManager(&nora);
        EXPECT_EQ(TextOf("ManagerCurrentMultiplierText"), c.current);
        EXPECT_EQ(TextOf("ManagerNextMultiplierText"), c.next);
        EXPECT_EQ(TextOf("ManagerLevelText"), "Level " + std::to_string(c.level));
        EXPECT_EQ(Shown("ManagerUnlockPart"), c.level == 0);
        EXPECT_EQ(Shown("ManagerLevelUpPart"), c.level > 0);
    }
    EXPECT_EQ(TextOf("ManagerSubTypeText"), "Manager: Bobbin 1");
    EXPECT_EQ(TextOf("ManagerNameText"), "Nora");
    EXPECT_EQ(TextOf("ManagerProgressText"), "2/2");
}

// A level-up that the biz coins or the cards do not cover changes nothing, hides the manager
// panel and shows the not-enough panel, whose button brings the manager panel back.
TEST_F(ManagerLevelUp, ShortOfBizCoinsOrCardsChangesNothing) {
    const struct {
        int bizCoins, cards;
        const char* log;
    } cases[] = {{24, 2, "No enough Money"}, {24, 0, "No enough Money"}, {25, 1, "No Enough Card"}};
    MachineWorkerManager& nora = Machine("Nora");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        nora.managerCommanData.currentCardTotal = c.cards;
        SetBizCoins(c.bizCoins);
        Panel().SetMachineWorkerManager(&nora);
        const ManagerPersonalData::MachineWorker before{nora.machineManagerData, nora.managerCommanData};
        const IdleCurrency income = Record("bobbin_1").income;
        Panel().UpdateMachineManager();
        const ManagerPersonalData::MachineWorker after{nora.machineManagerData, nora.managerCommanData};
        EXPECT_EQ(FirstDifference(before, after), std::nullopt);
        EXPECT_EQ(Record("bobbin_1").income, income);
        EXPECT_NEAR(BizCoins(), c.bizCoins, 1e-9);
        EXPECT_TRUE(f.log.Contains(c.log));
        EXPECT_TRUE(Shown("NotEnoughResourcePanel"));
        EXPECT_FALSE(Shown("ManagerPanel"));
        Tap("NotEnoughResourceCloseButton");
        EXPECT_FALSE(Shown("NotEnoughResourcePanel"));
        EXPECT_TRUE(Shown("ManagerPanel"));
        EXPECT_EQ(Panel().machineWorkerManager, &nora);
    }
}

TEST_F(ManagerLevelUp, OnlyTheFirstMachineRecordOfTheKindIsMultiplied) {
    MachineDataTest twin = Record("bobbin_1");
    twin.machineId = "bobbin_1_twin";
    f.Data().machineDataTests.push_back(twin);
    SetBizCoins(25);
    Panel().SetMachineWorkerManager(&Machine("Nora"));
    Panel().UpdateMachineManager();
    EXPECT_NEAR(Record("bobbin_1").income.RealValue(), twin.income.RealValue() * 1.5, 1e-9);
    EXPECT_EQ(Record("bobbin_1_twin").income, twin.income);
}

// The whole press through the UI: the HUD button opens the list, the row opens the panel, the
// unlock button pays, counts the press, sends its event and sets the figure walking.
TEST_F(ManagerLevelUp, UnlockThroughTheScreens) {
    SetBizCoins(30);
    Node* figure = Machine("Nora").Figure();
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->IsActive());
    Tap("ManagerButton");
    ASSERT_TRUE(Shown("ManagerList"));
    Tap("ManagerRow_bobbin_1_OpenButton");
    ASSERT_TRUE(Shown("ManagerPanel"));
    EXPECT_FALSE(Shown("ManagerList"));
    Tap("ManagerUnlockButton");

    const ManagerCommanData& c = Machine("Nora").managerCommanData;
    EXPECT_EQ(c.managerLevel, 1);
    EXPECT_NEAR(BizCoins(), 5.0, 1e-9);
    EXPECT_EQ(f.Data().managerUpdateCount, 1);
    const auto& events = f.services.analytics.designEvents;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "prestige_0:manager:unlock_upgrade:1");
    EXPECT_TRUE(figure->IsActive());
    EXPECT_TRUE(Machine("Nora").managerWalk->IsMoving());
    EXPECT_FALSE(Shown("ManagerUnlockPart"));
    EXPECT_TRUE(Shown("ManagerLevelUpPart"));
    EXPECT_EQ(TextOf("ManagerLevelUpCardText"), "0/4");
    // The level-up saved the game with it: the paid balance and the income are in the record.
    const GameData stored = FromJson<GameData>(f.data.GetString("gameData"));
    EXPECT_NEAR(stored.bizCoins.RealValue(), 5.0, 1e-9);

    // A second press without cards: counted, but nothing else changes.
    Tap("ManagerLevelUpButton");
    EXPECT_EQ(f.Data().managerUpdateCount, 2);
    EXPECT_EQ(c.managerLevel, 1);
    EXPECT_TRUE(Shown("NotEnoughResourcePanel"));
    Tap("NotEnoughResourceCloseButton");

    // Closing restores the list as it was when the panel opened.
    Tap("ManagerPanelCloseButton");
    EXPECT_FALSE(Shown("ManagerPanel"));
    EXPECT_TRUE(Shown("ManagerList"));
    EXPECT_EQ(Panel().machineWorkerManager, nullptr);
    EXPECT_EQ(TextOf("ManagerRow_bobbin_1_Level"), "Lv.1");
    EXPECT_EQ(TextOf("ManagerRow_bobbin_1_Multiplier"), "X 1.5");
}

}  // namespace
}  // namespace lw
