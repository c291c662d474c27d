#pragma once
#include <array>
#include <optional>

#include "currency/IdleCurrency.h"

namespace lw {

// What the works truly earn a second, measured: every earning the works make (a machine cycle's
// pay into its store, a picker's and a sower's pay, a claimed order) is counted at the game time
// it is made, in kBucketSeconds buckets over the last kWindowSeconds. Lump payments (time travel,
// welcome back, the investor, missions, grants) are not earnings of the works and are not counted.
// No allocation: a fixed ring of buckets.
class EarningMeter {
public:
    static constexpr double kBucketSeconds = 10.0;
    static constexpr int kBuckets = 30;
    static constexpr double kWindowSeconds = kBucketSeconds * kBuckets;
    // Shorter measurements than this are too few cycles to tell a rate.
    static constexpr double kMinMeasuredSeconds = 60.0;

    // Starts measuring at `now` (game seconds), forgetting what was counted.
    void Start(double now);
    // Counts an earning made at `now` (ignored when not positive, or before Start).
    void Add(const IdleCurrency& amount, double now);
    // Money a second over the measured part of the window at `now`; none until
    // kMinMeasuredSeconds have been measured.
    std::optional<IdleCurrency> PerSecond(double now) const;

private:
    long long BucketOf(double now) const;
    void Advance(long long bucket);

    std::array<IdleCurrency, kBuckets> buckets_{};
    long long current_ = 0;  // the bucket index `now` fell in at the last Add
    double start_ = 0.0;
    bool started_ = false;
};

}  // namespace lw
