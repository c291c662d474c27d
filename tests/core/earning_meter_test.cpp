#include <gtest/gtest.h>

#include "core/EarningMeter.h"

namespace lw {
namespace {

// The meter's rate is what was earned over the seconds it spans: nothing before a minute, the
// earnings of the last window only, nothing counted for lumps that are not positive.
TEST(EarningMeter, RateOverTheMeasuredWindow) {
    EarningMeter meter;
    EXPECT_FALSE(meter.PerSecond(0.0).has_value()) << "not started";
    meter.Start(100.0);
    for (int s = 0; s < 60; ++s) meter.Add(IdleCurrency(5), 100.0 + s);  // 5 a second
    meter.Add(IdleCurrency(-1000), 130.0);
    meter.Add(IdleCurrency(0, 0), 130.0);
    EXPECT_FALSE(meter.PerSecond(159.0).has_value()) << "under a minute measured";
    ASSERT_TRUE(meter.PerSecond(160.0).has_value());
    EXPECT_NEAR(meter.PerSecond(160.0)->RealValue(), 5.0, 1e-9);
    // Another five minutes at 2 a second: the first minute has left the window.
    for (int s = 60; s < 360; ++s) meter.Add(IdleCurrency(2), 100.0 + s);
    EXPECT_NEAR(meter.PerSecond(460.0)->RealValue(), 2.0, 1e-9);
    // Silence for a whole window: nothing earned.
    EXPECT_NEAR(meter.PerSecond(460.0 + EarningMeter::kWindowSeconds)->RealValue(), 0.0, 1e-12);
    meter.Add(IdleCurrency(300), 460.0 + EarningMeter::kWindowSeconds);
    EXPECT_NEAR(meter.PerSecond(460.0 + EarningMeter::kWindowSeconds)->RealValue(), 300.0 / 290.0, 1e-6)
        << "the buckets of the window span 290 s here";
    meter.Start(2000.0);
    EXPECT_FALSE(meter.PerSecond(2030.0).has_value()) << "a new start forgets";
}

}  // namespace
}  // namespace lw
