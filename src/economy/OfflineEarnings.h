#pragma once
#include <optional>
#include <string>

#include "currency/IdleCurrency.h"
#include "platform/store/DateFormats.h"

namespace lw {

class DataManager;

// What the works earned while the game was closed: the time since the last save, measured in UTC
// (the local-time "offline_game_time" jumps with time zones and daylight saving), paid at the
// factory's income per second for at most kMaxPaidSeconds of production. Nothing is earned for an
// absence under kMinAwaySeconds, for a clock set back since the save or a saved time in the future,
// or when no UTC time was saved (a game saved before it was kept); an unreadable saved time is
// ignored with a log line. A value: measuring reads nothing but what it is given.
struct OfflineEarnings {
    static constexpr double kMinAwaySeconds = 60.0;
    static constexpr double kMaxPaidSeconds = 2.0 * 3600.0;

    double awaySeconds = 0.0;  // since the last save; 0 when it cannot be measured
    double paidSeconds = 0.0;  // the production paid for: awaySeconds up to kMaxPaidSeconds
    IdleCurrency amount;       // paidSeconds x the income per second

    template <class V>
    void Fields(V& v) {
        v("awaySeconds", awaySeconds);
        v("paidSeconds", paidSeconds);
        v("amount", amount);
    }

    bool Earned() const { return amount > IdleCurrency(0, 0); }
    // This pay and `later` (a further time away) as one.
    OfflineEarnings Plus(const OfflineEarnings& later) const;
    bool Capped() const { return awaySeconds > kMaxPaidSeconds; }

    // `savedUtc`: the text under "offline_game_time_utc" (the universal full date/time pattern),
    // nothing when the key is missing.
    static OfflineEarnings Measure(const std::optional<std::string>& savedUtc, SystemTime now,
                                   const IdleCurrency& perSecond);
    // The pay decided at an earlier start and not credited yet ("offline_pending_pay"); nothing
    // when none is stored, and nothing, with a log line, for a record that cannot be read or pays
    // nothing.
    static std::optional<OfflineEarnings> StoredPending(const DataManager& data);
    static void StorePending(DataManager& data, const OfflineEarnings& pay);
    static void DeletePending(DataManager& data);
    // The saved UTC time of the last save, as Measure takes it.
    static std::optional<std::string> SavedUtc(const DataManager& data);
    // A short duration for the player: "45s", "5m 30s", "3h 5m", "2d 4h".
    static std::string AwayText(double seconds);
};

}  // namespace lw
