/*
 * Turns the saved UTC text and the current time into pay for the time away, and keeps pay that is
 * not yet credited as one JSON record in the store. SavedUtc supplies the text that Measure takes.
 * StoredPending, StorePending and DeletePending share a single key, so earlier pay has to be
 * joined to new pay with Plus before storing, or the new record takes its place.
 */
#include "economy/OfflineEarnings.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {

OfflineEarnings OfflineEarnings::Measure(const std::optional<std::string>& savedUtc, SystemTime now,
                                         const IdleCurrency& perSecond) {
    OfflineEarnings result;
    if (!savedUtc) return result;
    const std::optional<SystemTime> saved = ParseUniversalFullDateTime(*savedUtc);
    if (!saved) {
        Log::Error("Unreadable \"" + std::string(keys::kOfflineGameTimeUtc) + "\": \"" + *savedUtc +
                   "\"; nothing is paid for the time away");
        return result;
    }
    const double away = std::chrono::duration<double>(now - *saved).count();
    if (away < 0.0) {
        Log::Info(
            fmt::format("The last save lies {:.0f} s in the future (a clock set back?): nothing is "
                        "paid for the time away",
                        -away));
        return result;
    }
    // Set before the minimum check, so an absence of 45 s reports awaySeconds 45 while paidSeconds
    // and amount stay 0.
    result.awaySeconds = away;
    if (away < kMinAwaySeconds) return result;
    // An absence of 10000 s is paid as 7200 s; awaySeconds keeps the full 10000, which Capped
    // compares with the limit.
    result.paidSeconds = std::min(away, kMaxPaidSeconds);
    result.amount = perSecond * result.paidSeconds;
    return result;
}

// The sum is not capped again: two pays of 7200 s each give paidSeconds 14400.
OfflineEarnings OfflineEarnings::Plus(const OfflineEarnings& later) const {
    OfflineEarnings sum = *this;
    sum.awaySeconds += later.awaySeconds;
    sum.paidSeconds += later.paidSeconds;
    sum.amount = sum.amount + later.amount;
    return sum;
}

std::optional<OfflineEarnings> OfflineEarnings::StoredPending(const DataManager& data) {
    if (!data.HasKey(keys::kOfflinePendingPay)) return std::nullopt;
    const std::string text = data.GetString(keys::kOfflinePendingPay);
    try {
        OfflineEarnings pay = FromJson<OfflineEarnings>(text);
        // A record can parse and still be refused here, for a zero amount or a non-finite
        // duration. It stays under its key, since the store is const here.
        if (pay.Earned() && std::isfinite(pay.awaySeconds) && std::isfinite(pay.paidSeconds)) return pay;
        Log::Error("\"" + std::string(keys::kOfflinePendingPay) + "\" pays nothing: \"" + text +
                   "\"; ignored");
    } catch (const std::exception& e) {
        Log::Error("Unreadable \"" + std::string(keys::kOfflinePendingPay) + "\" (" + e.what() +
                   "); ignored");
    }
    return std::nullopt;
}

void OfflineEarnings::StorePending(DataManager& data, const OfflineEarnings& pay) {
    data.SetString(keys::kOfflinePendingPay, ToJson(pay));
}

void OfflineEarnings::DeletePending(DataManager& data) { data.DeleteKey(keys::kOfflinePendingPay); }

std::optional<std::string> OfflineEarnings::SavedUtc(const DataManager& data) {
    if (!data.HasKey(keys::kOfflineGameTimeUtc)) return std::nullopt;
    return data.GetString(keys::kOfflineGameTimeUtc);
}

std::string OfflineEarnings::AwayText(double seconds) {
    return GameManager::TimeDisplayText(seconds);  // the one form of a duration on screen
}

}  // namespace lw
