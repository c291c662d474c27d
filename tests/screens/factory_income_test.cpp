// The factory's income per second against what the machine screen shows for each machine: only
// built machines count, and a manager's level-up shows in both alike.
#include <gtest/gtest.h>

#include <string>

#include "content/EconomyBuilder.h"
#include "content/ManagersBuilder.h"
#include "core/FactoryIncome.h"
#include "core/MachineDataTest.h"
#include "economy/EconomyObjects.h"
#include "economy/UpgradeRecordSet.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "platform/ui/Text.h"
#include "screens/MachineView.h"
#include "screens/ScreenFixture.h"
#include "screens/WorldButtonManager.h"

namespace lw::test {
namespace {

// Boots the game with its screens and compares two readings of the same income: the factory total
// worked out from the game data, and the per-minute line that the machine screen writes for one
// machine. The tests set the built flags in the booted data directly, then read both sides.
// ScreenIncome opens the screen, copies its text and closes it again, so it can be called for one
// machine after another within a test.
class FactoryIncome : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override { BootScreens(); }

    MachineDataTest& Record(const std::string& id) { return *Data().FindMachine(id); }
    // The income line of the machine screen opened on `id`.
    std::string ScreenIncome(const std::string& id, Machines kind) {
        WorldButtonManager& world = *Objects().worldButtonManager;
        world.ButtonClicked(id, kind, FindEconomyObjects(Game())->upgradeRecords->ForMachine(id));
        // The text is read after 0.6 s of game time, and the close gets the same time before a
        // following call opens the screen again.
        Seconds(0.6f);
        std::string shown = Ui().FindDescendantAs<Text>("MachineIncomePerMinuteText")->text;
        world.machineView->OnClose();
        Seconds(0.6f);
        return shown;
    }
};

TEST_F(FactoryIncome, IsZeroWhenNoMachineIsBuilt) {
    for (MachineDataTest& m : Data().machineDataTests) m.isUnLock = false;
    EXPECT_EQ(FactoryIncomePerSecond(Data()), IdleCurrency::Zero);
    // A separate default GameData, so the flags cleared above do not reach it: 40.2 per minute /
    // 60 = 0.67 per second.
    EXPECT_EQ(FactoryIncomePerSecond(GameData{}), IdleCurrency(40.2, 0) / 60) << "a new game: bobbin 1 only";
}

TEST_F(FactoryIncome, EqualsTheMachineScreensFiguresAfterAManagersLevelUp) {
    Record("loom_1").isUnLock = true;
    Data().loomMachineUnlock_1 = true;
    // A manager level-up on bobbin 1 multiplies its income in.
    auto* nora = dynamic_cast<MachineWorkerManager*>(FindManagerObjects(Game())->Find("Nora"));
    ASSERT_NE(nora, nullptr);
    // Exactly the required cards, and below it the coins, so that the level-up is covered.
    nora->managerCommanData.currentCardTotal = nora->managerCommanData.requiredCard;
    View().AddBizCoin(IdleCurrency(nora->managerCommanData.requiredBizCoin));
    const IdleCurrency before = FactoryIncomePerSecond(Data());
    FindManagerObjects(Game())->managerUpdateHandler->SetMachineWorkerManager(nora);
    FindManagerObjects(Game())->managerUpdateHandler->UpdateMachineManager();
    ASSERT_EQ(nora->managerCommanData.managerLevel, 1);
    // The income read here is already the raised one, so a third of it is the gain. For example
    // 40.2 per minute becomes 60.3, and 60.3 / 60 / 3 = 0.335, half of the old 0.67.
    EXPECT_NEAR(FactoryIncomePerSecond(Data()).RealValue(),
                before.RealValue() + Record("bobbin_1").income.RealValue() / 60 / 3, 1e-9)
        << "bobbin 1 now earns 1.5 times as much";

    const struct {
        const char* id;
        Machines kind;
    } built[] = {{"bobbin_1", Machines::Boobin}, {"loom_1", Machines::Loom}};
    IdleCurrency sum = IdleCurrency::Zero;
    for (const auto& b : built) {
        SCOPED_TRACE(b.id);
        const IdleCurrency perSecond = MachineIncomePerSecond(Record(b.id));
        EXPECT_EQ(ScreenIncome(b.id, b.kind), (perSecond * 60).ToStringInCurrency() + " / min");
        sum += perSecond;
    }
    EXPECT_EQ(ScreenIncome("loom_2", Machines::Loom), "--/--") << "not built: the screen shows no income";
    EXPECT_EQ(MachineIncomePerSecond(Record("loom_2")), IdleCurrency::Zero);
    // Only the two built machines are in the sum, so an unbuilt machine that added income would
    // show up here.
    EXPECT_NEAR(FactoryIncomePerSecond(Data()).RealValue(), sum.RealValue(), 1e-9);
}

}  // namespace
}  // namespace lw::test
