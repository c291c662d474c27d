#pragma once
#include "platform/store/DateFormats.h"

namespace lw {

class DataManager;

// When the free time travel is offered. "Free_TimeTravel_Time" holds the UTC time from which the
// next free travel is available, in the universal full date/time pattern; the first start writes
// the time one day back, so the first one is offered at once. Taking it stores now + 84600 s.
// Because the stored time is the next free moment (not the last use), a clock set back gives no
// second free travel: the wait only grows. An unreadable stored text counts as available (it is
// rewritten at the next use) and is logged. Stateless: reads and writes the preference store.
class FreeTimeTravelClock {
public:
    static bool IsAvailable(const DataManager& data);
    static void Use(DataManager& data);
    // The stored next free time; nullopt when missing or unreadable.
    static std::optional<SystemTime> NextFreeTime(const DataManager& data);
};

}  // namespace lw
