/*
 * Keeps at most one reward record in the store. Bank and CreditPending both read it through
 * Pending, so they work on amounts already brought into range, and both end in Commit, which
 * flushes their changes together.
 */
#include "tilematch/QivoRewardBank.h"

#include <algorithm>
#include <string>

#include "core/SavedGameLimits.h"

#include "platform/base/Log.h"
#include "platform/store/DataManager.h"

namespace lw {

QivoRewardBank::QivoRewardBank(DataManager& data, Hooks hooks) : data_(data), hooks_(std::move(hooks)) {}

void QivoRewardBank::Commit() {
    // The record must be in the store before the flush, or this save would go out without it.
    if (hooks_.writeRecord) hooks_.writeRecord();
    data_.Flush();  // a failure stays pending in the store and is retried with the next save
}

std::optional<QivoLevelReward> QivoRewardBank::Pending() {
    if (!data_.HasKey(kPendingRewardKey)) return std::nullopt;
    const std::string text = data_.GetString(kPendingRewardKey);
    try {
        QivoLevelReward reward = FromJson<QivoLevelReward>(text);
        // An amount below 0 becomes 0 and one above kMaxLevel becomes kMaxLevel; the level number
        // stays as read.
        for (int* amount : {&reward.bizCoins, &reward.gems, &reward.managerCards})
            *amount = std::clamp(*amount, 0, SavedGameLimits::kMaxLevel);
        return reward;
    } catch (const std::exception& e) {
        Log::Error(std::string("The pending puzzle reward cannot be read (") + e.what() + ")");
        data_.KeepUnreadable(kPendingRewardKey, text);
        data_.DeleteKey(kPendingRewardKey);
        data_.Flush();
        return std::nullopt;
    }
}

void QivoRewardBank::Bank(const QivoLevelReward& reward) {
    QivoLevelReward pending = reward;
    // With 3 coins waiting from level 4, banking 2 for level 5 stores 5 coins under level 5.
    if (const auto earlier = Pending()) {
        pending.bizCoins += earlier->bizCoins;
        pending.gems += earlier->gems;
        pending.managerCards += earlier->managerCards;
    }
    data_.SetString(kPendingRewardKey, ToJson(pending));
    Commit();
}

std::optional<QivoLevelReward> QivoRewardBank::CreditPending() {
    const auto pending = Pending();
    if (!pending) return std::nullopt;
    // The key goes before the hook runs, so a nested call from it finds nothing to pay again.
    data_.DeleteKey(kPendingRewardKey);
    if (hooks_.pay) hooks_.pay(*pending);
    Log::Info("Puzzle reward of level " + std::to_string(pending->level) + ": " +
              std::to_string(pending->bizCoins) + " business coins, " + std::to_string(pending->gems) +
              " gems, " + std::to_string(pending->managerCards) + " manager cards");
    Commit();
    return pending;
}

}  // namespace lw
