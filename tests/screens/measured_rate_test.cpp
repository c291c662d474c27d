// Time travel and the welcome back pay what the works truly earn a second: the rate measured over
// the last minutes of play (store income as the cycles pay it, pickers, sowers, orders), not the
// machines' full-supply income. A works 70 minutes in, left alone for five minutes, then measured
// over the next five: a time travel and a welcome back pay within a few per cent of that.
#include <gtest/gtest.h>

#include <chrono>

#include "content/TimeTravelBuilder.h"
#include "content/WelcomeBackBuilder.h"
#include "core/EarningMeter.h"
#include "core/FactoryIncome.h"
#include "core/PrefKeys.h"
#include "economy/OfflineEarnings.h"
#include "economy/TimeTravelData.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTravelView.h"
#include "screens/TimeTraveledView.h"
#include "screens/WelcomeBackView.h"
#include "support/GameFixture.h"
#include "support/StoreDump.h"

namespace lw::test {
namespace {

// Money and every machine's waiting store income together: what the works have earned so far,
// while nobody spends.
double Earned(GameFixture& f) {
    double sum = f.Money().RealValue();
    for (const MachineDataTest& m : f.Data().machineDataTests) sum += m.storeIncome.RealValue();
    return sum;
}

TEST(MeasuredRate, TimeTravelAndWelcomeBackPayWhatTheWorksEarned) {
    GameFixture f;
    FillFromDump(TestFile("core/saves/seventy_minutes.json"), f.store);
    f.Boot();
    f.Seconds(static_cast<float>(EarningMeter::kWindowSeconds));
    const double before = Earned(f);
    f.Seconds(static_cast<float>(EarningMeter::kWindowSeconds));
    const double real = (Earned(f) - before) / EarningMeter::kWindowSeconds;
    ASSERT_GT(real, 0.0);
    const double fullSupply = FactoryIncomePerSecond(f.Data()).RealValue();

    // A time travel bought with gems: its seconds paid at the rate just played.
    TimeTravelScreens& screens = *FindTimeTravelScreens(f.Game());
    screens.OpenTimeTravel();
    ASSERT_NE(screens.timeTravelScript, nullptr);
    screens.timeTravelScript->OnTimeTravelButtonClicked(0);
    ASSERT_NE(screens.timeTravelledScript, nullptr);
    const double seconds = Constants::TIME_TRAVEL_DATA.TIME_TRAVEL_VALUE[0];
    const double travel = screens.timeTravelledScript->amount.RealValue() / seconds;
    EXPECT_NEAR(travel, real, 0.05 * real) << "full supply " << fullSupply;

    // Ten minutes away: the welcome back pays them at the rate saved on quit.
    f.host->Quit();
    f.data.SetString(keys::kOfflineGameTimeUtc,
                     FormatUniversalFullDateTime(FixedNow() - std::chrono::seconds(600)));
    f.data.Flush();
    f.Restart(false);
    f.Seconds(0.5f);
    const auto& pending = FindWelcomeBack(f.Game())->Pending();
    ASSERT_TRUE(pending.has_value());
    EXPECT_NEAR(pending->amount.RealValue() / 600.0, real, 0.05 * real) << "full supply " << fullSupply;
}

}  // namespace
}  // namespace lw::test
