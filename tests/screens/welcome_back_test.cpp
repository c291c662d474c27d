// The welcome back in the real game: the time since the last save, in UTC, paid at the factory's
// income per second for at most two hours, shown in a pop-up whose OK credits it and whose video
// offer doubles it.
#include <gtest/gtest.h>

#include "core/GameManager.h"

#include <chrono>
#include <optional>
#include <string>

#include "content/WelcomeBackBuilder.h"
#include "core/FactoryIncome.h"
#include "core/PrefKeys.h"
#include "economy/OfflineEarnings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "screens/WelcomeBackView.h"
#include "support/GameFixture.h"
#include "support/WidgetProbe.h"

namespace lw::test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

class WelcomeBack : public ::testing::Test {
protected:
    void SetUp() override {
        f.data.SetInt(keys::kTutorialIndex, 22);  // the main tutorial is done
        f.Boot();
        f.Seconds(2.0f);
        rate = FactoryIncomePerSecond(f.Data());
        ASSERT_GT(rate, IdleCurrency(0, 0)) << "a new game has a working bobbin machine";
    }
    // Quits (saving), then starts again as if the last save had stored `savedUtc` ("" deletes it).
    void ComeBack(const std::optional<std::string>& savedUtc) {
        f.host->Quit();
        if (savedUtc)
            f.data.SetString(keys::kOfflineGameTimeUtc, *savedUtc);
        else
            f.data.DeleteKey(keys::kOfflineGameTimeUtc);
        f.data.Flush();
        f.Restart(false);
        f.Seconds(0.5f);
    }
    static std::string Ago(SystemTime::duration away) {
        return FormatUniversalFullDateTime(FixedNow() - away);
    }

    WelcomeBackView& View() { return *FindWelcomeBack(f.Game()); }
    Widget* W(const std::string& name) { return f.Game().ui->FindDescendant(name); }
    bool Shown(const std::string& name) { return test::Shown(f.Game(), name); }
    std::string TextOf(const std::string& name) { return test::TextOf(f.Game(), name); }
    void Tap(const std::string& name) { test::Tap(f, name, 0.5f); }

    GameFixture f;
    IdleCurrency rate;
};

TEST_F(WelcomeBack, PaysTheTimeAwayCappedAtTwoHoursAndNothingForWhatCannotBeMeasured) {
    struct Case {
        const char* name;
        std::optional<std::string> savedUtc;
        std::optional<double> paidSeconds;  // nothing: no pop-up, nothing paid
        const char* away = "";
    };
    // 59 seconds pay nothing and 61 do, so very short absences are skipped. Three hours are paid
    // as 7200 seconds, but the text still states the full time away.
    const Case cases[] = {
        {"away 0 s", Ago(seconds(0)), std::nullopt},
        {"away 59 s", Ago(seconds(59)), std::nullopt},
        {"away 61 s", Ago(seconds(61)), 61.0, "You were away for 1m 1s."},
        {"away 3 h: two hours paid", Ago(hours(3)), 7200.0, "You were away for 3h 0m."},
        {"a clock moved back a day", Ago(-hours(24)), std::nullopt},
        {"a garbage time", std::string("next Tuesday-ish"), std::nullopt},
        {"no UTC time saved", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives the restarts, so it is emptied to let the error check see only this
        // case.
        f.log.Clear();
        const IdleCurrency before = f.Money();
        ComeBack(c.savedUtc);
        // The balance grows from case to case as payments are credited, so each check is made
        // against what this case loaded.
        const IdleCurrency loaded = f.Money();
        EXPECT_EQ(loaded, before) << "nothing is paid before OK";
        if (!c.paidSeconds) {
            EXPECT_FALSE(View().Pending());
            EXPECT_FALSE(Shown("WelcomeBackPanel"));
            if (std::string(c.name) == "a garbage time") {
                EXPECT_TRUE(f.log.Contains(LogLevel::Error, "Unreadable \"offline_game_time_utc\""));
            }
            continue;
        }
        ASSERT_TRUE(Shown("WelcomeBackPanel"));
        const IdleCurrency expected = rate * *c.paidSeconds;
        EXPECT_EQ(View().Pending()->amount, expected);
        EXPECT_EQ(TextOf("WelcomeBackAwayText"), c.away);
        EXPECT_EQ(TextOf("WelcomeBackAmountText"), "+" + expected.ToString());
        Tap("WelcomeBackOkButton");
        EXPECT_FALSE(Shown("WelcomeBackPanel"));
        EXPECT_EQ(f.Money(), loaded + expected);
        // The saved data holds its own copy of the money, which must follow the visible balance.
        EXPECT_EQ(f.Data().userMoney, f.Money()) << "through the money setter";
    }
}

TEST_F(WelcomeBack, TheVideoDoublesItOnlyWhenWatchedToTheEnd) {
    f.services.ads.rewardedAvailable = true;
    ComeBack(Ago(hours(1)));
    ASSERT_TRUE(Shown("WelcomeBackPanel"));
    const IdleCurrency loaded = f.Money();
    // One hour is below the two-hour cap, so all 3600 seconds count.
    const IdleCurrency earned = rate * 3600.0;

    Tap("WelcomeBackDoubleButton");
    ASSERT_TRUE(f.services.ads.IsShowingRewardedVideo());
    // A skipped video neither pays nor uses up the offer: the pop-up stays and the same button
    // works again below.
    f.services.ads.FinishRewardedVideo(false);  // skipped
    f.Seconds(0.2f);
    EXPECT_TRUE(Shown("WelcomeBackPanel"));
    EXPECT_EQ(f.Money(), loaded);

    Tap("WelcomeBackDoubleButton");
    f.services.ads.FinishRewardedVideo(true);
    f.Seconds(0.2f);
    EXPECT_FALSE(Shown("WelcomeBackPanel"));
    // The doubled amount replaces the plain one. The total is twice the earnings, not the earnings
    // plus twice as much.
    EXPECT_EQ(f.Money(), loaded + earned * 2);
}

TEST_F(WelcomeBack, NothingOnANewGameAndNothingLostOnQuitOrBehindTheTutorial) {
    // A brand-new game (the record gone) shows nothing, whatever the saved time says.
    f.host->Quit();
    f.data.DeleteKey(keys::kGameData);
    f.data.SetString(keys::kOfflineGameTimeUtc, Ago(hours(1)));
    f.Restart(false);
    f.Seconds(0.5f);
    EXPECT_FALSE(View().Pending());
    EXPECT_FALSE(Shown("WelcomeBackPanel"));

    // Quitting with the pop-up open credits it, and the save keeps it.
    ComeBack(Ago(hours(1)));
    ASSERT_TRUE(Shown("WelcomeBackPanel"));
    const IdleCurrency credited = f.Money() + rate * 3600.0;
    f.Restart(true);
    EXPECT_EQ(f.Money(), credited);

    // While the main tutorial runs its steps the pop-up waits, and shows when they are over.
    f.host->Quit();
    f.data.SetInt(keys::kTutorialIndex, 12);
    f.data.SetString(keys::kOfflineGameTimeUtc, Ago(hours(1)));
    f.Restart(false);
    f.Seconds(1.0f);
    ASSERT_TRUE(View().Pending());
    EXPECT_FALSE(Shown("WelcomeBackPanel"));
    f.Db().tutorialProgress.tutorialIndex = 22;
    f.Frames(1);
    EXPECT_TRUE(Shown("WelcomeBackPanel"));
}

// A crash is a new game booted on what the store last committed.
TEST_F(WelcomeBack, APayNotCreditedSurvivesACrashAndIsPaidOnce) {
    f.store.KeepCommits(true);
    ComeBack(Ago(hours(1)));
    ASSERT_TRUE(Shown("WelcomeBackPanel"));
    const IdleCurrency earned = rate * 3600.0;
    f.Seconds(35.0f);  // a periodic save with the pop-up open
    ASSERT_FALSE(f.store.Commits().empty());

    GameFixture again;
    again.store.Restore(f.store.Commits().back());
    again.store.KeepCommits(true);
    again.Boot();
    again.Seconds(0.5f);
    WelcomeBackView& view = *FindWelcomeBack(again.Game());
    ASSERT_TRUE(view.Pending()) << "the pay was lost with the crash";
    EXPECT_EQ(view.Pending()->amount, earned);
    EXPECT_TRUE(view.IsShown());
    const IdleCurrency loaded = again.Money();
    view.OnClickOk();
    EXPECT_EQ(again.Money(), loaded + earned);

    GameFixture third;
    third.store.Restore(again.store.Commits().back());
    third.Boot();
    third.Seconds(0.5f);
    EXPECT_FALSE(FindWelcomeBack(third.Game())->Pending()) << "paid twice";
    EXPECT_EQ(third.Money(), loaded + earned);
}

TEST(OfflineEarningsText, ShortDurations) {
    EXPECT_EQ(OfflineEarnings::AwayText(45.4), "45s");
    EXPECT_EQ(OfflineEarnings::AwayText(330), "5m 30s");
    EXPECT_EQ(OfflineEarnings::AwayText(3 * 3600 + 5 * 60 + 9), "3h 5m");
    EXPECT_EQ(OfflineEarnings::AwayText(2 * 86400 + 4 * 3600), "2d 4h");
    // One form for every duration on screen: the time travelled reads as the time away does.
    for (const double away : {45.4, 330.0, 12000.0, 3 * 3600.0 + 5 * 60 + 9, 2 * 86400.0 + 4 * 3600})
        EXPECT_EQ(OfflineEarnings::AwayText(away), GameManager::TimeDisplayText(away)) << away;
}

}  // namespace
}  // namespace lw::test
