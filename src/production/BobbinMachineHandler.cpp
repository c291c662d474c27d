/*
 * Picks a bobbin machine by comparing stock: input counts decide which to feed, output counts
 * which to empty. The feeding choice is also stored in the handler, while the emptying choice is
 * only returned.
 */
#include "production/BobbinMachineHandler.h"

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "production/BobbinMachineManager.h"

namespace lw {

BobbinMachineHandler::BobbinMachineHandler(GameManager& manager) : manager_(manager) {}

IBobbinMachineInput* BobbinMachineHandler::GetIdleMachine() { return GetIdleBobbinMachine(); }

BobbinMachineManager* BobbinMachineHandler::GetIdleBobbinMachine() {
    // Inputs of 3 and 2 choose machine 2, 2 and 3 choose machine 1, and 0 and 0 stay with machine
    // 1. The result is null when machine 1 is unset.
    BobbinMachineManager* chosen = bobbinMachineManager_1;
    const BobbinMachineManager* m1 = bobbinMachineManager_1;
    const BobbinMachineManager* m2 = bobbinMachineManager_2;
    if (m1 && m2 && manager_.Database().gameData.bobbineMachineUnlock_2 && m1->inputStorageCount >= 1 &&
        (m2->inputStorageCount == 0 || m1->inputStorageCount >= m2->inputStorageCount))
        chosen = bobbinMachineManager_2;
    bobbinMachineManager = chosen;
    return chosen;
}

BobbinMachineManager* BobbinMachineHandler::GetMachineIndexMaxOutPut() const {
    // An unset machine counts as empty. Equal non-zero counts go to machine 2.
    const int c1 = bobbinMachineManager_1 ? bobbinMachineManager_1->currentStorage : 0;
    const int c2 = bobbinMachineManager_2 ? bobbinMachineManager_2->currentStorage : 0;
    if (c2 < c1) return bobbinMachineManager_1;
    if (c2 != 0) return bobbinMachineManager_2;
    return nullptr;
}

void BobbinMachineHandler::ShowMachineEvolveParticle() {
    if (machineEvoleParticleHolder)
        manager_.ShowParticle(ParticleTypes::MachineEvolveEffect, machineEvoleParticleHolder, nullptr);
}

}  // namespace lw
