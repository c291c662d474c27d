/*
 * Loads a manager when it is enabled, sets up its figure and keeps loaded values within limits.
 * OnEnable() loads first, because the figure's visibility and walk depend on the loaded isUnlock.
 */
#include "managers/ManagerBase.h"

#include <string>
#include <type_traits>

#include "core/SavedGameLimits.h"
#include "managers/ManagerWalk.h"
#include "platform/scene/Node.h"

namespace lw {

void ManagerBase::OnEnable() {
    LoadData();
    Node* figure = Figure();
    if (!figure) return;
    // Written after the load, so the scene's figure name replaces the stored one.
    managerCommanData.managerObj = figure->Name();
    figure->SetActive(managerCommanData.isUnlock);
    if (managerCommanData.isUnlock && managerWalk) managerWalk->StartMoving();
}

void ManagerBase::BringLoadedIntoRange() {
    ManagerCommanData& c = managerCommanData;
    const std::string at = c.managerName + ".";
    // Clamps an enum through an int. The bound passed in is an enumerator, so adding one beyond it
    // means changing the call too.
    const auto kind = [&](const char* field, auto& value, int high) {
        int number = static_cast<int>(value);
        SavedGameLimits::ClampInt(at + field, number, 0, high);
        value = static_cast<std::remove_reference_t<decltype(value)>>(number);
    };
    kind("managerType", c.managerType, static_cast<int>(ManagerType::Machine));
    kind("managerCategory", c.managerCategory, static_cast<int>(ManagerCategory::Epic));
    kind("managerSubType", c.managerSubType, static_cast<int>(ManagerSubType::loom_3));
    SavedGameLimits::ClampInt(at + "managerLevel", c.managerLevel, 0, kMaxManagerLevel);
    // The cost starts at 1 and doubles per level, so level 30 allows 1 << 30 = 1073741824; one
    // more doubling would overflow an int.
    SavedGameLimits::ClampInt(at + "requiredCard", c.requiredCard, 1, 1 << kMaxManagerLevel);
    SavedGameLimits::ClampInt(at + "currentCardTotal", c.currentCardTotal, 0, SavedGameLimits::kMaxLevel);
    SavedGameLimits::ClampInt(at + "requiredBizCoin", c.requiredBizCoin, 0, SavedGameLimits::kMaxLevel);
}

void ManagerBase::ShowFigureWalking() {
    Node* figure = Figure();
    if (!figure) return;
    figure->SetActive(true);
    if (managerWalk) managerWalk->StartMoving();
}

}  // namespace lw
