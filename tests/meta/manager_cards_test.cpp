// Manager cards come with ordinary play: claimed orders earn them, and they reach the managers
// still locked that lack cards (the start gives cards only to the first few), so that a player
// who keeps filling orders can unlock the loom managers of the first mill.
#include <gtest/gtest.h>

#include <memory>

#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "managers/TrollyManager.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "sim/SimulationBot.h"
#include "support/GameFixture.h"

namespace lw::test {
namespace {

MachineWorkerManager* ByName(GameFixture& f, const std::string& name) {
    for (MachineWorkerManager* m : FindManagerObjects(f.Game())->managerHandler->machineWorkerManagers)
        if (m && m->managerCommanData.managerName == name) return m;
    return nullptr;
}

TEST(ManagerCards, ClaimedOrdersBringCardsToALockedLoomManager) {
    GameFixture f;
    f.withTutorial = true;  // a new player's game, the tutorial followed first
    f.Boot();
    auto bot = std::make_unique<SimulationBot>(f.Game(), SimulationBotKind::Greedy);
    MachineWorkerManager* lena = ByName(f, "Lena");
    ASSERT_NE(lena, nullptr);
    ASSERT_EQ(lena->managerCommanData.currentCardTotal, 0) << "the start gives the loom manager no card";
    const int every = FindMetaObjects(f.Game())->orderStatus->claimsPerManagerCard;
    ASSERT_GT(every, 0);
    // Played until Lena holds the cards for her unlock (at most 40 minutes of game time).
    for (int i = 0; i < 40 * 3600; ++i) {
        if (lena->managerCommanData.currentCardTotal >= lena->managerCommanData.requiredCard ||
            lena->managerCommanData.isUnlock)
            break;
        f.host->Frame(GameFixture::kFrame);
        bot->AfterFrame(GameFixture::kFrame);
    }
    EXPECT_TRUE(lena->managerCommanData.isUnlock ||
                lena->managerCommanData.currentCardTotal >= lena->managerCommanData.requiredCard)
        << "orders claimed: " << bot->Tally().ordersClaimed;
    EXPECT_GT(bot->Tally().ordersClaimed, 0);
    // Cards go only where they are missing: no locked manager holds more than it needs.
    for (MachineWorkerManager* m : FindManagerObjects(f.Game())->managerHandler->machineWorkerManagers) {
        if (m && !m->managerCommanData.isUnlock) {
            EXPECT_LE(m->managerCommanData.currentCardTotal, m->managerCommanData.requiredCard)
                << m->managerCommanData.managerName;
        }
    }
}

}  // namespace
}  // namespace lw::test
