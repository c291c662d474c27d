#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "core/Hooks.h"

namespace lw {

class MachineWorkerManager;
class TrollyManager;

// The scene's lists of managers and the game's manager hook: the new game asks it for a machine
// kind's income multiplier and, after a prestige, gives the first machine manager a card; the
// trolley lines ask it what their trolley manager grants. The
// order of `machineWorkerManagers` is scene data (the first one gains the prestige card). The
// lists do not own the managers; the scene's manager objects do.
class ManagerHandler : public Behaviour, public IManagerHook {
public:
    std::vector<TrollyManager*> trollyManagers;
    std::vector<MachineWorkerManager*> machineWorkerManagers;

    // The first machine manager of this kind, as the machine screen shows it; null when none.
    MachineWorkerManager* FindMachineWorkerManager(ManagerSubType type) const;
    // The first trolley manager of this kind, as the vehicle screen shows it; null when none.
    TrollyManager* FindTrollyManager(ManagerSubType type) const;

    // When the handler starts, every trolley manager loads its record again.
    void Start() override;

    // --- IManagerHook ---
    std::optional<double> MachineManagerIncomeMultiplier(ManagerSubType type) const override;
    bool IsMachineManagerUnlocked(ManagerSubType type) const override;
    // The record of the line's trolley manager once unlocked; nothing before.
    TrollyManagerGrant TrollyGrant(ManagerSubType type) const override;
    void AddCardToFirstMachineManager() override;
    // The card goes to the first manager, machine managers before trolley managers in the lists'
    // order, that is still locked and short of the cards its unlock needs; else to the one with
    // the lowest level short of cards for its next level-up; else to the first machine manager.
    // Its record is saved at once (the caller commits the store).
    std::string GiveRewardCard() override;
    void SaveRecords() override;
};

}  // namespace lw
