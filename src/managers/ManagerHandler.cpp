/*
 * Finds managers by sub-type in two pointer lists, one of machine managers and one of trolley
 * managers, and reads their multiplier, unlock state or grant. Null entries in either list are
 * skipped. Rewards and saving work on the same manager objects the lookups read, so an added card
 * counts at once.
 */
#include "managers/ManagerHandler.h"

#include "managers/MachineWorkerManager.h"
#include "managers/TrollyManager.h"

namespace lw {

MachineWorkerManager* ManagerHandler::FindMachineWorkerManager(ManagerSubType type) const {
    // The first match in list order wins; a later manager of the same sub-type is not reached.
    for (MachineWorkerManager* m : machineWorkerManagers)
        if (m && m->managerCommanData.managerSubType == type) return m;
    return nullptr;
}

TrollyManager* ManagerHandler::FindTrollyManager(ManagerSubType type) const {
    for (TrollyManager* m : trollyManagers)
        if (m && m->managerCommanData.managerSubType == type) return m;
    return nullptr;
}

void ManagerHandler::Start() {
    for (TrollyManager* m : trollyManagers)
        if (m) m->LoadData();
}

std::optional<double> ManagerHandler::MachineManagerIncomeMultiplier(ManagerSubType type) const {
    // A locked manager's multiplier is returned too; nullopt means only that no manager has this
    // sub-type.
    if (const MachineWorkerManager* m = FindMachineWorkerManager(type))
        return static_cast<double>(m->machineManagerData.incomeMultiplier);
    return std::nullopt;
}

bool ManagerHandler::IsMachineManagerUnlocked(ManagerSubType type) const {
    const MachineWorkerManager* m = FindMachineWorkerManager(type);
    return m && m->managerCommanData.isUnlock;
}

TrollyManagerGrant ManagerHandler::TrollyGrant(ManagerSubType type) const {
    const TrollyManager* m = FindTrollyManager(type);
    if (!m || !m->managerCommanData.isUnlock) return {};
    return m->Grant();
}

void ManagerHandler::AddCardToFirstMachineManager() {
    // Raises the count in memory only, unlike GiveRewardCard(), which also saves the record.
    if (!machineWorkerManagers.empty() && machineWorkerManagers.front())
        machineWorkerManagers.front()->managerCommanData.currentCardTotal += 1;
}

void ManagerHandler::SaveRecords() {
    for (MachineWorkerManager* m : machineWorkerManagers)
        if (m) m->SaveData();
    for (TrollyManager* m : trollyManagers)
        if (m) m->SaveData();
}

}  // namespace lw

namespace lw {

std::string ManagerHandler::GiveRewardCard() {
    std::vector<ManagerBase*> all;
    for (MachineWorkerManager* m : machineWorkerManagers)
        if (m) all.push_back(m);
    for (TrollyManager* m : trollyManagers)
        if (m) all.push_back(m);
    if (all.empty()) return {};
    auto shortOfCards = [](const ManagerBase* m) {
        return m->managerCommanData.currentCardTotal < m->managerCommanData.requiredCard;
    };
    ManagerBase* chosen = nullptr;
    // Locked managers still short of cards come first, machine managers before trolley managers.
    for (ManagerBase* m : all) {
        if (!m->managerCommanData.isUnlock && shortOfCards(m)) {
            chosen = m;
            break;
        }
    }
    if (!chosen) {
        for (ManagerBase* m : all) {
            // The strict comparison keeps the earlier manager on a tie: levels 3, 2, 2 choose the
            // second.
            if (shortOfCards(m) &&
                (!chosen || m->managerCommanData.managerLevel < chosen->managerCommanData.managerLevel))
                chosen = m;
        }
    }
    // Reached when no manager is short of cards, so the card becomes a surplus one.
    if (!chosen)
        chosen = machineWorkerManagers.empty() || !machineWorkerManagers.front()
                     ? all.front()
                     : machineWorkerManagers.front();
    chosen->AddCard();
    chosen->SaveData();
    return chosen->managerCommanData.managerName;
}

}  // namespace lw
