#pragma once
#include <string>
#include <vector>

#include "currency/IdleCurrency.h"

namespace lw {

// One prestige level of the configured mill table.
struct PrestigeDetails {
    int incomeMultiplier = 1;
    std::string millName;
    IdleCurrency prestigeUpdateValue;     // money needed to move on from this level
    IdleCurrency prestigeRewardedIncome;  // money a new game at this level starts with

    template <class V>
    void Fields(V& v) {
        v("incomeMultiplier", incomeMultiplier);
        v("millName", millName);
        v("prestigeUpdateValue", prestigeUpdateValue);
        v("prestigeRewardedIncome", prestigeRewardedIncome);
    }
};

// The prestige table (scene data) and the current level, stored under "PRESTIGE_INDEX".
struct PrestigeData {
    std::vector<PrestigeDetails> prestigeDetails;
    int index = 0;

    // The current level's entry, or nullptr when the index lies outside the table.
    const PrestigeDetails* Current() const {
        if (index < 0 || index >= static_cast<int>(prestigeDetails.size())) return nullptr;
        return &prestigeDetails[static_cast<std::size_t>(index)];
    }
};

}  // namespace lw
