#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "tilematch/QivoLevelReward.h"

namespace lw {

class DataManager;

// The reward of a won level between the win and the player's HOME. Bank() keeps it under
// "qivoPendingReward" and commits the store in one transaction with everything written before
// (the level's completion: the next level number and the saved game record), so a kill after the
// win loses neither; CreditPending() pays it, deletes it and commits what it paid in the same
// transaction, so it is paid exactly once, whatever taps or kills come. The one way a reward
// reaches the works: the win screen's HOME, the next start after a kill, or a bot's simulated win
// (Bank then CreditPending). Owned by the mini-game's shared objects; holds the store by reference.
class QivoRewardBank {
public:
    static constexpr std::string_view kPendingRewardKey = "qivoPendingReward";

    struct Hooks {
        // Writes the saved game record into the store (without committing); may be empty.
        std::function<void()> writeRecord;
        // Adds the reward to the balances and the managers (without committing).
        std::function<void(const QivoLevelReward&)> pay;
    };

    QivoRewardBank(DataManager& data, Hooks hooks);

    // Keeps `reward` pending (added to one already pending, with the new level) and commits.
    void Bank(const QivoLevelReward& reward);
    // The pending reward; none when nothing is pending or the stored record cannot be read (it is
    // then kept aside under "qivoPendingReward.unreadable" and deleted, with an error line).
    std::optional<QivoLevelReward> Pending();
    // Pays the pending reward once, deletes it and commits; returns what was paid.
    std::optional<QivoLevelReward> CreditPending();

private:
    void Commit();

    DataManager& data_;
    Hooks hooks_;
};

}  // namespace lw
