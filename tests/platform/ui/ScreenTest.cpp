/*
 * Checks the order of events when a screen is shown, hidden or swapped for another. A logging
 * screen writes its steps to a log owned by the test, which then compares the log with the
 * expected sequence. The manager tests put two such screens in one widget tree and look them up by
 * type or switch between them. The rest covers the keyed data handed to a screen on display, and
 * tweens driven by hand-fed time steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/TweenService.h"
#include "platform/ui/BaseScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenData.h"
#include "platform/ui/UIManager.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WidgetTweens.h"

namespace lw {
namespace {

// Logs each step with whether the screen was visible at that moment. With `holdIn` the in-animation
// finishes only when the test calls finishIn().
struct LoggingScreen : BaseScreen {
    LoggingScreen(std::string n, std::vector<std::string>& sink) : BaseScreen(std::move(n)), log(sink) {}
    void Note(const std::string& step) {
        // The sign is read at the moment of the call, so the log also shows on which side of a
        // step the screen was switched on or off.
        log.push_back(Name() + "." + step + (IsScreenActive() ? "+" : "-"));
    }
    void PrepareIn(const ScreenData& data) override {
        Note("PrepareIn");
        tab = data.Get<int>("tab", -1);
    }
    void InAnimation(std::function<void()> onDone) override {
        Note("In");
        if (holdIn) {
            // The base animation is skipped in this branch, so nothing reports completion until
            // the test calls the stored callback.
            finishIn = std::move(onDone);
        } else {
            BaseScreen::InAnimation(std::move(onDone));
        }
    }
    void PrepareOut() override { Note("PrepareOut"); }
    void OutAnimation(std::function<void()> onDone) override {
        Note("Out");
        // The base animation hides the screen before it calls back, so OutDone logs a minus. The
        // caller's own callback runs last.
        BaseScreen::OutAnimation([this, done = std::move(onDone)] {
            Note("OutDone");
            done();
        });
    }
    std::vector<std::string>& log;
    bool holdIn = false;
    std::function<void()> finishIn;
    int tab = -1;
};
// Adds nothing but a type of its own, which lookup by type needs to tell the two screens apart.
struct ShopScreen : LoggingScreen {
    using LoggingScreen::LoggingScreen;
};
struct HudScreen : LoggingScreen {
    using LoggingScreen::LoggingScreen;
};

TEST(BaseScreenTest, VisibleBeforeTheInAnimationAndHiddenByTheBaseOutAnimation) {
    std::vector<std::string> log;
    ShopScreen shop("Shop", log);
    // Starting hidden makes PrepareIn log a minus, which shows that the data arrives before the
    // screen becomes visible.
    shop.SetActive(false);
    int shown = 0, hidden = 0;
    shop.Display(ScreenData().Set("tab", 2), [&] { ++shown; });
    EXPECT_EQ(shop.tab, 2);
    shop.Hide([&] { ++hidden; });
    EXPECT_EQ(log, (std::vector<std::string>{"Shop.PrepareIn-", "Shop.In+", "Shop.PrepareOut+", "Shop.Out+",
                                             "Shop.OutDone-"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(shop.IsScreenActive());
}

class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() : ui(root) {
        hud = root.AddChild<HudScreen>("Hud", log);
        shop = root.AddChild<Widget>("Popups")->AddChild<ShopScreen>("Shop", log);
        shop->SetActive(false);
    }
    // Must stay above ui, which is built from it: members are constructed in declaration order.
    UIRoot root;
    UIManager ui;
    std::vector<std::string> log;
    HudScreen* hud;
    ShopScreen* shop;
};

TEST_F(UIManagerTest, FindsScreensByTypeAndRebuildsAfterOneIsDeleted) {
    EXPECT_EQ(ui.GetScreen<HudScreen>(), hud);
    EXPECT_EQ(ui.GetScreen<ShopScreen>(), shop);  // nested screens count
    // Both screens derive from LoggingScreen, yet asking for the base finds neither: the lookup
    // goes by the exact type.
    EXPECT_EQ(ui.GetScreen<LoggingScreen>(), nullptr);
    shop->Destroy();
    // Destroy only marks the screen; the deletion happens here. The lookup above already found the
    // old screen, so a stale result would show up below.
    root.EndFrame();
    auto* again = root.AddChild<ShopScreen>("Shop2", log);
    EXPECT_EQ(ui.GetScreen<ShopScreen>(), again);
    EXPECT_EQ(ui.ScreenCount(), 2u);
}

TEST_F(UIManagerTest, SwitchKeepsInputOffUntilTheNextScreenIsShown) {
    shop->holdIn = true;
    int done = 0;
    // Hud's out-animation finishes within the call, so Switch goes straight on to Shop and returns
    // while Shop's held in-animation is pending.
    ui.Switch(hud, shop, ScreenData().Set("tab", 5), [&] { ++done; });
    EXPECT_FALSE(hud->IsScreenActive());
    EXPECT_TRUE(shop->IsScreenActive());
    EXPECT_EQ(shop->tab, 5);
    EXPECT_FALSE(root.IsInputEnabled());  // the in-animation still runs
    EXPECT_EQ(done, 0);
    shop->finishIn();
    EXPECT_TRUE(root.IsInputEnabled());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Hud.PrepareOut+", "Hud.Out+", "Hud.OutDone-", "Shop.PrepareIn-",
                                             "Shop.In+"}));
}

TEST(ScreenDataTest, ReadsBackWhatWasStoredOrTheFallback) {
    int machine = 7;
    ScreenData d;
    d.Set("tab", 3).Set("speed", 2.5).Set("name", "loom_1").Set("on", true).Set("machine", &machine);
    EXPECT_EQ(d.Get<int>("tab"), 3);
    EXPECT_FLOAT_EQ(d.Get<float>("tab"), 3.0f);  // ints read as floats
    EXPECT_FLOAT_EQ(d.Get<float>("speed"), 2.5f);
    EXPECT_EQ(d.GetString("name"), "loom_1");
    EXPECT_TRUE(d.Get<bool>("on"));
    EXPECT_EQ(d.Get<int*>("machine"), &machine);
    EXPECT_EQ(d.Get<int>("name", -1), -1);  // wrong type
    EXPECT_EQ(d.Get<int>("missing", 9), 9);
    // TryGet reports a wrong type as an empty optional, where Get would return its fallback.
    EXPECT_FALSE(d.TryGet<std::string>("tab").has_value());
}

TEST(WidgetTweensTest, TweensReachTheirTargetsAndStopWithTheirWidget) {
    TweenService tweens;
    Widget panel("panel");
    Image bar("bar");
    DOAnchorPosY(tweens, &panel, -1100.0f, 0.5f).SetEase(Ease::Linear);
    DOFillAmount(tweens, &bar, 0.0f, 1.0f).SetEase(Ease::Linear);
    // Half of the panel's 0.5 s gives -550; a quarter of the bar's 1 s takes its fill from 1 to
    // 0.75.
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(panel.anchoredPosition.y, -550.0f, 1e-3f);
    EXPECT_NEAR(bar.FillAmount(), 0.75f, 1e-5f);
    // One second in total: the panel is well past its end and must rest on the target, not
    // overshoot.
    tweens.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.y, -1100.0f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);

    auto doomed = std::make_unique<Widget>("doomed");
    DOScale(tweens, doomed.get(), 2.0f, 1.0f);
    DOPunchScale(tweens, &panel, {0.2f, 0.2f, 0.0f}, 0.5f);
    // A quarter of the way into the punch, the scale has to be clearly above its start of 1.
    tweens.Update(0.125f, 0.125f);
    EXPECT_GT(panel.localScale.x, 1.1f);
    doomed.reset();  // the running scale tween must not touch the deleted widget
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(panel.localScale.x, 1.0f);  // the punch ends on the start scale
    // The tween of the deleted widget must be dropped too, not just skipped.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace lw
