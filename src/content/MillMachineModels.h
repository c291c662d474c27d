#pragma once
#include <string>

#include "economy/EconomyHooks.h"

namespace lw {

class BobbinMachineManager;
class LoomMachine;
class MillObjects;

// The machine upgrades' view of the mill's machines: which level model shows, and the evolve and
// upgrade effects, by machine id. Owned by the mill objects.
class MillMachineModels : public IMachineModels {
public:
    explicit MillMachineModels(MillObjects& objects) : objects_(objects) {}

    void SetModelStage(const std::string& machineId, int stage) override;
    void PlayEvolveEffect(const std::string& machineId) override;
    void PlayUpgradeEffect(const std::string& machineId) override;

private:
    BobbinMachineManager* Bobbin(const std::string& id) const;
    LoomMachine* Loom(const std::string& id) const;

    MillObjects& objects_;
};

}  // namespace lw
