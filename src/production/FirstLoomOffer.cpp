/*
 * Watches for a mill standstill before loom 1 is bought and, after a quiet spell, cuts that loom's
 * price to the money held. Update runs the quiet timer and IsStandingStill reads the stations.
 * Check repeats the standstill test before it touches the machine record, so it does not depend on
 * the timer.
 */
#include "production/FirstLoomOffer.h"

#include <string>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/MillHooks.h"

namespace lw {

FirstLoomOffer::FirstLoomOffer(GameManager& manager, const MillHooks& hooks)
    : manager_(manager), hooks_(hooks) {}

bool FirstLoomOffer::IsStandingStill() const {
    const GameData& data = manager_.Database().gameData;
    if (data.loomMachineUnlock_1 || !bobbinStorageWorker) return false;
    const BobbinStorageWorker& store = *bobbinStorageWorker;
    // A store with capacity 0 is ruled out first; otherwise 0 bobbins of 0 would count as full.
    if (store.capacity <= 0 || store.currentStorage < store.capacity) return false;
    bool anyMachine = false;
    for (const BobbinMachineManager* machine : bobbinMachines) {
        if (!machine || !machine->isUnlocked) continue;
        anyMachine = true;
        if (machine->HasRoomForCycle()) return false;
    }
    // With no bought machine the loop finds nothing blocked, and the answer is false.
    return anyMachine;
}

bool FirstLoomOffer::Check() {
    if (!IsStandingStill()) return false;
    GameData& data = manager_.Database().gameData;
    MachineDataTest* loom = data.FindMachine(kLoomId);
    if (!loom) return false;
    // Uncollected income counts as reachable: with 40 held, 70 in the stores and a price of 100,
    // the sum is 110 and the price stays.
    IdleCurrency reachable = manager_.Gameplay().income();
    for (const MachineDataTest& m : data.machineDataTests)
        if (m.isUnLock) reachable += m.storeIncome;
    if (reachable >= loom->machineUnlockPrice) return false;

    const IdleCurrency held = manager_.Gameplay().income();
    Log::Info("The mill stands still before loom 1: its price falls from " +
              loom->machineUnlockPrice.ToString() + " to " + held.ToString());
    loom->machineUnlockPrice = held;
    manager_.Gameplay().AddIncome(IdleCurrency(0, 0));  // the loom cues see the new price
    if (!hooks_.Tutorial().IsLoomPurchaseTutorialOn()) hooks_.Screens().ShowNotice(Notice(held));
    return true;
}

std::string FirstLoomOffer::Notice(const IdleCurrency& price) {
    return "The bobbin store is full and no loom weaves its bobbins.\n\nYour first loom is yours for " +
           price.ToString() + " now: tap the arrow over its place to build it.";
}

void FirstLoomOffer::Update() {
    const IdleCurrency& money = manager_.Gameplay().income();
    const bool earned = lastMoney_ < money;
    // Stored on a fall too, so spending does not restart the timer, but a later rise from the
    // lower sum does.
    lastMoney_ = money;
    if (earned || !IsStandingStill()) {
        quiet_ = 0.0f;
        return;
    }
    quiet_ += manager_.GetRuntime().clock.DeltaTime();
    if (quiet_ < kQuietSeconds) return;
    // Cleared before Check, so a refused offer waits another full kQuietSeconds.
    quiet_ = 0.0f;
    Check();
}

}  // namespace lw
