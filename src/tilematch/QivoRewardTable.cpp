/*
 * Turns the reward JSON into a list indexed by level number minus one, plus steps for the levels
 * after it, and answers lookups from them. Read rejects a bad amount with an error, while
 * RewardFor caps what it computes, since growing steps can pass the limit with valid input.
 */
#include "tilematch/QivoRewardTable.h"

#include <algorithm>
#include <string>

#include "core/SavedGameLimits.h"
#include "tilematch/LevelJson.h"
#include "tilematch/Types.h"

namespace lw {

namespace {

using Json = nlohmann::ordered_json;

// A member that is present must be an integer: null, "3" and 3.0 all throw. The range is checked
// in 64 bits before the value is narrowed to int.
int Amount(const Json& object, const char* member, std::string_view where) {
    if (!object.contains(member)) return 0;
    const Json& value = object[member];
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > SavedGameLimits::kMaxLevel)
        throw LevelContentError(std::string(where) + ": \"" + member + "\" is not a whole number from 0 to " +
                                std::to_string(SavedGameLimits::kMaxLevel));
    return value.get<int>();
}

int Capped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, SavedGameLimits::kMaxLevel));
}

}  // namespace

QivoRewardTable::QivoRewardTable(std::vector<QivoLevelReward> levels, Beyond beyond)
    : levels_(std::move(levels)), beyond_(beyond) {}

QivoRewardTable QivoRewardTable::Read(std::string_view text, std::string_view source) {
    const Json root = ParseLevelJson(text, source);
    const std::string where(source);
    if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
        throw LevelContentError(where + ": no \"levels\" list");
    std::vector<QivoLevelReward> levels;
    for (std::size_t i = 0; i < root["levels"].size(); ++i) {
        const Json& entry = root["levels"][i];
        const std::string at = where + ": levels[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw LevelContentError(at + " is not an object");
        QivoLevelReward reward;
        reward.level = static_cast<int>(i) + 1;
        reward.bizCoins = Amount(entry, "bizCoins", at);
        reward.gems = Amount(entry, "gems", at);
        reward.managerCards = Amount(entry, "managerCards", at);
        levels.push_back(reward);
    }
    // Without a "beyond" object the steps stay 0, so later levels repeat the last entry's coins
    // and gems and give no cards.
    Beyond beyond;
    if (root.contains("beyond")) {
        const Json& b = root["beyond"];
        if (!b.is_object()) throw LevelContentError(where + ": \"beyond\" is not an object");
        beyond.bizCoinsPerLevel = Amount(b, "bizCoinsPerLevel", where + ": beyond");
        beyond.gemsPerLevel = Amount(b, "gemsPerLevel", where + ": beyond");
        beyond.managerCardEvery = Amount(b, "managerCardEvery", where + ": beyond");
    }
    return QivoRewardTable(std::move(levels), beyond);
}

QivoLevelReward QivoRewardTable::RewardFor(int level) const {
    QivoLevelReward reward;
    reward.level = level;
    // The empty check also guards levels_.back() below, which needs at least one entry.
    if (level < 1 || levels_.empty()) return reward;
    const int count = static_cast<int>(levels_.size());
    if (level <= count) {
        reward = levels_[static_cast<std::size_t>(level - 1)];
        // The constructor takes entries with any level number, so the requested one is set here.
        reward.level = level;
        return reward;
    }
    const QivoLevelReward& last = levels_.back();
    // Taken in 64 bits so that the products below cannot overflow before Capped narrows them.
    const long long past = static_cast<long long>(level) - count;
    reward.bizCoins = Capped(last.bizCoins + past * beyond_.bizCoinsPerLevel);
    reward.gems = Capped(last.gems + past * beyond_.gemsPerLevel);
    // The last entry's own cards are not carried on. With one listed level of 3 coins, a step of 1
    // and a card every 2, level 2 pays 4 coins and no card, level 3 pays 5 coins and one card.
    reward.managerCards = beyond_.managerCardEvery > 0 && past % beyond_.managerCardEvery == 0 ? 1 : 0;
    return reward;
}

}  // namespace lw
