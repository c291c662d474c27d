/*
 * Gates the free time travel on a single stored moment. Use writes it, NextFreeTime parses it
 * back, and IsAvailable compares it with the store's clock, so writer and reader must keep the
 * same key and text format.
 */
#include "economy/FreeTimeTravelClock.h"

#include <chrono>
#include <string>

#include "core/PrefKeys.h"
#include "economy/TimeTravelData.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"

namespace lw {

std::optional<SystemTime> FreeTimeTravelClock::NextFreeTime(const DataManager& data) {
    if (!data.HasKey(keys::kFreeTimeTravelTime)) return std::nullopt;
    const std::string text = data.GetString(keys::kFreeTimeTravelTime, "");
    std::optional<SystemTime> time = ParseUniversalFullDateTime(text);
    if (!time) Log::Error("Unreadable \"" + std::string(keys::kFreeTimeTravelTime) + "\": \"" + text + "\"");
    return time;
}

bool FreeTimeTravelClock::IsAvailable(const DataManager& data) {
    const std::optional<SystemTime> next = NextFreeTime(data);
    // The comparison is strict, so at the stored moment itself the travel is still closed.
    return !next || data.Now() > *next;
}

void FreeTimeTravelClock::Use(DataManager& data) {
    const auto wait =
        std::chrono::seconds(static_cast<long long>(Constants::FREE_POWER_TIME_DURATION_SECONDS));
    data.SetString(keys::kFreeTimeTravelTime, FormatUniversalFullDateTime(data.Now() + wait));
}

}  // namespace lw
