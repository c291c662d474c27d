/*
 * Passes requests for machine visuals on to the mill's bobbin machines and looms. Each request
 * looks the id up in both lists, so the caller need not know the kind of machine, and an id found
 * in neither list changes nothing.
 */
#include "content/MillMachineModels.h"

#include "production/BobbinMachineManager.h"
#include "production/BobbinMachineOutPutWorker.h"
#include "production/BobbinMachineWorker.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineOutputWorker.h"
#include "production/LoomMachineWorker.h"
#include "production/MillObjects.h"

namespace lw {

void MillMachineModels::SetModelStage(const std::string& machineId, int stage) {
    // The two lookups are independent rather than either-or, so an id present in both lists would
    // reach both machines.
    if (BobbinMachineManager* b = Bobbin(machineId)) b->ShowModel(stage);
    if (LoomMachine* l = Loom(machineId)) l->ActiveMachine(stage);
}

void MillMachineModels::PlayEvolveEffect(const std::string& machineId) {
    if (BobbinMachineManager* b = Bobbin(machineId)) b->ShowMachineEvolveParticle();
    if (LoomMachine* l = Loom(machineId)) l->ShowMachineEvolveParticle();
}

void MillMachineModels::PlayUpgradeEffect(const std::string& machineId) {
    if (BobbinMachineManager* b = Bobbin(machineId)) {
        b->InputWorker().ShowParticleEffect();
        b->OutputWorker().ShowParticleEffect();
    }
    if (LoomMachine* l = Loom(machineId)) {
        l->InputWorker().ShowParticleEffect();
        l->OutputWorker().ShowParticleEffect();
    }
}

// A linear search that skips empty entries and returns the first match. The pointer is borrowed
// from the mill objects, and null means no such bobbin machine.
BobbinMachineManager* MillMachineModels::Bobbin(const std::string& id) const {
    for (auto& m : objects_.bobbinMachines)
        if (m && m->machineId() == id) return m.get();
    return nullptr;
}

LoomMachine* MillMachineModels::Loom(const std::string& id) const {
    for (auto& l : objects_.looms)
        if (l && l->machineId() == id) return l.get();
    return nullptr;
}

}  // namespace lw
