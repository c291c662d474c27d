#pragma once
// The fixed numbers of time travel: the seconds of the free offer, the seconds and gem prices of the
// three purchase options, and the wait between two free offers.
#include <array>

namespace lw {

struct TimeTravelData {
    float TIME_TRAVEL_VALUE_FOR_FREE = 200.0f;
    std::array<int, 3> TIME_TRAVEL_VALUE{1000, 5000, 12000};
    std::array<int, 3> TIME_TRAVEL_DIAMOND_PRICE{15, 50, 80};
};

struct Constants {
    static constexpr TimeTravelData TIME_TRAVEL_DATA{};
    // After a free time travel the next one waits this long (23.5 hours), in UTC.
    static constexpr float FREE_POWER_TIME_DURATION_SECONDS = 84600.0f;
};

}  // namespace lw
