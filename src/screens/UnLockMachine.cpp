#include "screens/UnLockMachine.h"

#include <string>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "core/StationTable.h"
#include "meta/MissionProgress.h"
#include "platform/base/Log.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/MachineView.h"
#include "screens/ScreenTutorial.h"
#include "screens/WorldButtonManager.h"
#include "services/AnalyticsEvents.h"

namespace lw {

UnLockMachine::UnLockMachine(GameManager& manager, WorldButtonManager& worldButtonManager)
    : manager_(manager), worldButtonManager_(worldButtonManager) {}

// False when nothing is selected. Money equal to the price is enough: a price of 500 with 500 in
// hand passes.
bool UnLockMachine::CanUnLock() const {
    const MachineDataTest* m = worldButtonManager_.currentCleaningMachine;
    return m && !m->isUnLock && m->machineUnlockPrice <= manager_.Gameplay().income();
}

void UnLockMachine::Build() {
    // This check also guarantees that the selected record is not null, which the dereference below
    // relies on.
    if (!CanUnLock()) return;
    MachineDataTest& m = *worldButtonManager_.currentCleaningMachine;
    const Machines kind = worldButtonManager_.selectedMachine;
    BobbinBaseValidation* validation = worldButtonManager_.selectedValidation;
    // The id is copied: selecting again replaces the selection the reference came from.
    const std::string id = m.machineId;
    manager_.Gameplay().AddIncome(-m.machineUnlockPrice);

    if (kind == Machines::Boobin) {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::machine, AnalyticsEvents::machine_bobbin_1,
                                         AnalyticsEvents::machine_unlock, "1");
        if (worldButtonManager_.machineView) worldButtonManager_.machineView->Display();
        // Set before ButtonClicked(), so the new selection finds the record already built; the
        // loom path keeps the same order.
        m.isUnLock = true;
        manager_.Database().gameData.bobbinActiveMachine += 1;
        worldButtonManager_.ButtonClicked(id, kind, validation);
        return;
    }

    Log::Info("Move camera to + {}", WorldButtonManager::MachinesName(Machines::Loom));
    BuildLoom(m);
    m.isUnLock = true;
    worldButtonManager_.ButtonClicked(id, kind, validation);
    if (const ScreenTutorialHook* tutorial = worldButtonManager_.tutorial;
        tutorial && tutorial->Get().IsLoomPurchaseTutorial())
        tutorial->Get().CompleteLoomPurchaseStep();
}

void UnLockMachine::BuildLoom(MachineDataTest& m) {
    GameData& data = manager_.Database().gameData;
    LoomMachine* loom = nullptr;
    if (mill) {
        for (auto& l : mill->looms)
            if (l && l->machineId() == m.machineId) loom = l.get();
    }
    auto send = [&](const char* id, int count) {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::machine, id, AnalyticsEvents::machine_unlock,
                                         std::to_string(count));
    };
    const StationEntry* station = StationTable::Find(m.machineId);
    bool* bought = station ? StationTable::LoomBought(data, station->id) : nullptr;
    if (!bought) return;
    int& count = StationTable::UnlockCount(data, station->id);
    count += 1;
    send(station->key, count);
    if (station->id == StationId::loom_1 && missions) missions->FirstLoomBought();
    if (loom) loom->MachineUnLock();
    *bought = true;
    // The second loom brings the missions in; the third joins the machine screen's list.
    if (station->id == StationId::loom_2 && mill) mill->hooks.Screens().ShowMissionButton();
    if (station->id == StationId::loom_3 && mill) mill->hooks.Screens().AddToMachineList(m.machineId);
}

}  // namespace lw
