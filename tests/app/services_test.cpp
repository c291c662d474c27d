/*
 * Drives the ad service and the analytics writer through their public calls and checks what an
 * outsider sees: events, overlay widgets and lines in a file. The ad tests pass time by hand
 * through Update, or through an AppFixture script, and AdLog turns the service's events into one
 * ordered list, so a comparison covers order and absence at once. The analytics tests read back
 * what was written, or look for the logged error when the file cannot be opened.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AppFixture.h"
#include "app/DesktopAdService.h"
#include "app/JsonlAnalytics.h"
#include "content/HudLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw::test {
namespace {

// The callbacks capture this, so a log has to stay where it was built while its subscriptions
// live; subs holds them for as long as the log exists.
struct AdLog {
    std::vector<std::string> events;
    std::vector<Subscription> subs;
    explicit AdLog(IAdService& ads) {
        auto note = [this](const char* what) { return [this, what] { events.emplace_back(what); }; };
        subs.push_back(ads.events.rewardedVideoOpened.Subscribe(note("opened")));
        subs.push_back(ads.events.rewardedVideoRewarded.Subscribe(note("rewarded")));
        subs.push_back(ads.events.rewardedVideoClosed.Subscribe(note("closed")));
        subs.push_back(ads.events.interstitialReady.Subscribe(note("ready")));
        subs.push_back(ads.events.interstitialClosed.Subscribe(note("interstitial closed")));
    }
};

TEST(DesktopAdService, AVideoWatchedToTheEndPaysThenCloses) {
    DesktopAdService ads;
    AdLog log(ads);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    auto* countdown = ads.Overlay().FindWidgetAs<Text>("AdCountdown");
    // The label rounds the time left up: 3 at the start, and after 90 frames (1.5 s) the remaining
    // 1.5 s shows as 2.
    EXPECT_EQ(countdown->text, "3");
    for (int i = 0; i < 90; ++i) ads.Update(1.0f / 60.0f);
    EXPECT_EQ(countdown->text, "2");
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened"}));
    // 185 frames in all make about 3.08 s, a few frames past the end so that rounding in the
    // summed steps cannot leave the video open.
    for (int i = 0; i < 95; ++i) ads.Update(1.0f / 60.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "rewarded", "closed"}));
    EXPECT_FALSE(ads.Showing());
}

TEST(DesktopAdService, SkippingThroughTheScriptClosesWithoutReward) {
    AppFixture app(true);
    app.Boot();
    AdLog log(app.ads);
    app.ads.ShowRewardedVideo();
    // The tap comes 1 s into a 3 s video; the wait after it outlasts the remaining 2 s, so a
    // reward still counting down would reach the log.
    app.Script("wait 1\ntap-widget AdSkip\nwait 3\n");
    app.RunScript();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "closed"}));
}

TEST(DesktopAdService, AnInterstitialNeedsLoadingAndIsUsedUp) {
    DesktopAdService ads;
    AdLog log(ads);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.Showing());
    ads.LoadInterstitial();
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    EXPECT_EQ(ads.Overlay().FindWidgetAs<Text>("AdTitle")->text, "Ad");
    // Showing uses up the loaded ad at once, before it closes.
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.Update(4.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"ready", "interstitial closed"}));
}

TEST(DesktopAdService, TheBannerFillsExactlyTheStripTheHudKeepsFreeInEveryWindowShape) {
    AppFixture app(true);
    GameScene& game = app.Boot();
    app.ads.ShowBanner();
    for (const Vec2 shape : {Vec2{720.0f, 1280.0f}, Vec2{1280.0f, 720.0f}, Vec2{768.0f, 1024.0f}}) {
        app.session->Input().SetScreenSize(shape);
        // No frame runs in this loop, so the overlay is laid out by hand for the new size before
        // its rectangles are read.
        app.ads.Overlay().Layout();
        const Rect banner = app.ads.Overlay().FindWidget("AdBanner")->ScreenRect();
        EXPECT_FLOAT_EQ(banner.height, game.hudLayout->bannerStrip * game.ui->ScaleFactor()) << shape.x;
        EXPECT_FLOAT_EQ(banner.Bottom(), shape.y);
    }
    // No placeholder word on it: the desktop shows no ads there.
    for (const Text* t : app.ads.Overlay().FindWidget("AdBanner")->DescendantsOfType<Text>())
        EXPECT_EQ(t->text, "") << t->Name();
}

TEST(JsonlAnalytics, AppendsOneJsonLinePerEventAcrossRuns) {
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("analytics_test_" + std::to_string(::getpid()) + ".jsonl");
    // The writer appends, so a leftover file would add to the line count below.
    std::filesystem::remove(file);
    for (int run = 0; run < 2; ++run) {
        JsonlAnalytics analytics(file, [] { return 12.5; });
        bool done = false;
        analytics.InitAppEvents([&](bool ok) { done = ok; });
        EXPECT_TRUE(done && analytics.IsAppEventsInitialized());
        analytics.DesignEvent("prestige_0:new_order:accept:" + std::to_string(run + 1));
        analytics.ActivateApp();
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Two events in each of two runs; initialising adds no line of its own.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["type"], "design");
    EXPECT_EQ(lines[0]["id"], "prestige_0:new_order:accept:1");
    EXPECT_EQ(lines[0]["time"], 12.5);
    EXPECT_EQ(lines[1]["type"], "activate_app");
    EXPECT_FALSE(lines[1].contains("id"));
    EXPECT_EQ(lines[2]["id"], "prestige_0:new_order:accept:2");
}

TEST(JsonlAnalytics, AFileThatCannotBeOpenedDropsEventsWithAnError) {
    LogCapture log;
    JsonlAnalytics analytics("/nonexistent-dir/analytics.jsonl", nullptr);
    analytics.DesignEvent("prestige_0");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open /nonexistent-dir/analytics.jsonl"));
}

}  // namespace
}  // namespace lw::test
