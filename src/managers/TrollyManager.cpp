/*
 * Stores and restores a trolley manager's record and derives what a level grants. GrantAt computes
 * the values for a level, the record keeps them, and Grant turns the record into the form handed
 * to the trolley line, replacing unusable values.
 */
#include "managers/TrollyManager.h"

#include <algorithm>
#include <cmath>

#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {

void TrollyManager::SaveData() {
    forSave1.managerData = trollyManagerData;
    forSave1.managerCommanData = managerCommanData;
    data_.SetString(managerCommanData.managerName, ToJson(forSave1));
}

void TrollyManager::LoadData() {
    const std::string key = managerCommanData.managerName;
    const std::string text = data_.GetString(key, "##");
    try {
        // A missing record reads as "##", which does not parse, so it ends in the catch block as
        // well, where HasKey tells it from a damaged one. Parsing into a local first keeps the
        // scene's values whole when this throws.
        const auto stored = FromJson<ManagerPersonalData::Trolly>(text);
        trollyManagerData = stored.managerData;
        managerCommanData = stored.managerCommanData;
        BringLoadedIntoRange();
        // The grant of the highest level is the upper limit for stored values.
        const TrollyManagerData top = GrantAt(kMaxManagerLevel);
        const std::string at = managerCommanData.managerName + ".";
        SavedGameLimits::ClampInt(at + "capacity", trollyManagerData.capacity, 0, top.capacity);
        SavedGameLimits::ClampFloat(at + "speedMultiplier", trollyManagerData.speedMultiplier, 0.0f,
                                    top.speedMultiplier);
    } catch (const std::exception& e) {
        // No readable record yet: the scene's values stay. One that is there but unreadable is
        // kept aside first, so that nothing the player earned is lost without a trace.
        if (data_.HasKey(key)) {
            Log::Error("The manager record \"{}\" is unreadable ({}); the manager starts afresh", key,
                       e.what());
            data_.KeepUnreadable(key, text);
        }
    }
}

TrollyManagerData TrollyManager::GrantAt(int level) {
    TrollyManagerData grant;
    if (level <= 0) {
        grant.speedMultiplier = 1.0f;
        return grant;
    }
    grant.capacity = kCapacityPerLevel * level;
    // The factor compounds per level: 1.25 would give 1.5625 at level 2.
    grant.speedMultiplier = static_cast<float>(std::pow(static_cast<double>(kSpeedPerLevel), level));
    grant.automate = true;
    return grant;
}

TrollyManagerGrant TrollyManager::Grant() const {
    TrollyManagerGrant grant;
    grant.capacity = std::max(0, trollyManagerData.capacity);
    // A record without a multiplier (0) drives at the line's own speed.
    grant.speedMultiplier =
        trollyManagerData.speedMultiplier > 0.0f ? trollyManagerData.speedMultiplier : 1.0f;
    grant.automate = trollyManagerData.automate;
    return grant;
}

void TrollyManager::UpdateCardAndBizCoin() {
    // The card need grows by a factor and the price in equal steps: with 2 and 100, needs go 4, 8,
    // 16 while prices go 100, 200, 300. The caller must raise managerLevel first.
    managerCommanData.requiredCard *= cardDefrance;
    managerCommanData.requiredBizCoin = bizCoinDefrance * managerCommanData.managerLevel;
}

}  // namespace lw
