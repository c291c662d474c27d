/*
 * Sums earnings in a ring of time buckets and divides the sum by the seconds those buckets cover.
 * Add first clears the slots that time has passed over, because a slot is reused every kBuckets
 * buckets.
 */
#include "core/EarningMeter.h"

#include <algorithm>
#include <cmath>

namespace lw {

void EarningMeter::Start(double now) {
    buckets_.fill(IdleCurrency(0, 0));
    start_ = now;
    current_ = 0;
    started_ = true;
}

long long EarningMeter::BucketOf(double now) const {
    return static_cast<long long>(std::floor((now - start_) / kBucketSeconds));
}

// Empties the buckets passed over since the last earning.
void EarningMeter::Advance(long long bucket) {
    if (bucket <= current_) return;
    // Going from bucket 5 to 8 clears 6, 7 and 8; after a longer gap one full round suffices.
    const long long passed = std::min<long long>(bucket - current_, kBuckets);
    for (long long i = 1; i <= passed; ++i)
        buckets_[static_cast<std::size_t>((current_ + i) % kBuckets)] = IdleCurrency(0, 0);
    current_ = bucket;
}

void EarningMeter::Add(const IdleCurrency& amount, double now) {
    if (!started_ || amount.Sign() <= 0 || now < start_) return;
    Advance(BucketOf(now));
    IdleCurrency& bucket = buckets_[static_cast<std::size_t>(current_ % kBuckets)];
    bucket = bucket + amount;
}

std::optional<IdleCurrency> EarningMeter::PerSecond(double now) const {
    if (!started_ || now - start_ < kMinMeasuredSeconds) return std::nullopt;
    // The buckets still inside the window at `now`, and the seconds they span.
    const long long at = BucketOf(now);
    // At 355 s the bucket is 35, so the sum starts at bucket 6 and spans 355 - 60 = 295 s.
    const long long first = std::max<long long>(0, at - kBuckets + 1);
    const double span = (now - start_) - static_cast<double>(first) * kBucketSeconds;
    IdleCurrency sum(0, 0);
    for (long long b = first; b <= std::min(at, current_); ++b)
        if (b > current_ - kBuckets) sum = sum + buckets_[static_cast<std::size_t>(b % kBuckets)];
    return sum / IdleCurrency(span);
}

}  // namespace lw
