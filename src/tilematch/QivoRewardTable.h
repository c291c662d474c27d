#pragma once
#include <string_view>
#include <vector>

#include "tilematch/QivoLevelReward.h"

namespace lw {

// The table of what each won level pays (assets/tilematch/rewards.json):
//   {"levels": [{"bizCoins": 3, "gems": 0, "managerCards": 1}, …],
//    "beyond": {"bizCoinsPerLevel": 1, "gemsPerLevel": 0, "managerCardEvery": 2}}
// Entry k of "levels" is the reward of level number k + 1 (a missing amount is 0). A level past
// the list pays the last entry's coins and gems plus the per-level steps for every level beyond
// it, and one manager card on every `managerCardEvery`-th level beyond (none when 0). Amounts
// are whole numbers from 0 to SavedGameLimits::kMaxLevel; every reward is kept in that range.
// A plain value.
class QivoRewardTable {
public:
    struct Beyond {
        int bizCoinsPerLevel = 0;
        int gemsPerLevel = 0;
        int managerCardEvery = 0;
    };

    QivoRewardTable() = default;
    QivoRewardTable(std::vector<QivoLevelReward> levels, Beyond beyond);

    // Reads the table's JSON text; throws LevelContentError naming `source` and the member that is
    // wrong (not JSON, a missing "levels" list, an amount that is not a whole number in range).
    static QivoRewardTable Read(std::string_view text, std::string_view source);

    // The reward of winning level number `level` (≥ 1; a smaller number pays nothing).
    QivoLevelReward RewardFor(int level) const;
    bool IsEmpty() const { return levels_.empty(); }

private:
    std::vector<QivoLevelReward> levels_;
    Beyond beyond_;
};

}  // namespace lw
