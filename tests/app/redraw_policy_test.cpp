#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/FrameFingerprint.h"
#include "app/RedrawPolicy.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw::test {
namespace {

constexpr Vec2 kScreen{720.0f, 1280.0f};
constexpr double kTurn = 1.0 / 60.0;

// A HUD with a label, and a panel (its dim over the whole window, a card) that can open over it.
// The world is a number the test moves; the policy asks for it through the turn.
struct Window {
    UIRoot ui;
    Text* hudLabel = nullptr;
    Panel* dim = nullptr;
    Text* cardLabel = nullptr;
    std::uint64_t world = 1, camera = 1;
    int worldAsked = 0;
    double now = 0.0;
    RedrawPolicy policy;

    Window() {
        hudLabel = ui.AddChild<Text>("Money", "12");
        dim = ui.AddChild<Panel>("Dim", Color{0.0f, 0.0f, 0.0f, 0.55f});
        dim->StretchToParent();
        dim->SetActive(false);
        auto* card = dim->AddChild<Panel>("Card");
        card->SetAnchorPoint({0.5f, 0.5f}, {600.0f, 700.0f});
        cardLabel = card->AddChild<Text>("Title", "SETTINGS");
    }

    // Turns for `seconds`; how many of them draw.
    int DrawnIn(double seconds, const std::function<void()>& eachTurn = {}) {
        int drawn = 0;
        for (int i = 0; i < static_cast<int>(seconds / kTurn + 0.5); ++i) {
            if (eachTurn) eachTurn();
            if (Turn().draw) ++drawn;
        }
        return drawn;
    }

    // One turn of the loop, `kTurn` after the last.
    RedrawPolicy::Frame Turn(bool event = false, bool mustDraw = false) {
        now += kTurn;
        FrameFingerprint print(kScreen);
        print.AddUi(ui);
        RedrawPolicy::Turn turn;
        turn.ui = &print;
        turn.world = [this] {
            ++worldAsked;
            return world * 31 + camera;
        };
        turn.cameras = [this] { return camera; };
        turn.now = now;
        turn.event = event;
        turn.mustDraw = mustDraw;
        return policy.Next(turn);
    }
};

TEST(RedrawPolicy, DrawsOnlyWhatChangedAndKeepsAStillWorld) {
    Window w;
    const RedrawPolicy::Frame first = w.Turn();
    EXPECT_TRUE(first.draw);
    EXPECT_FALSE(first.keep) << "a world not seen still yet is drawn straight on the screen";
    EXPECT_FALSE(w.Turn().draw) << "the same frame again";
    EXPECT_TRUE(w.Turn(/*event=*/true).draw) << "an event draws whatever the frame shows";
    EXPECT_TRUE(w.Turn(false, /*mustDraw=*/true).draw) << "a picture asked for";

    w.hudLabel->text = "13";  // only the UI moves: the still world goes through the kept picture
    const RedrawPolicy::Frame uiOnly = w.Turn();
    EXPECT_TRUE(uiOnly.draw);
    EXPECT_TRUE(uiOnly.keep);
    EXPECT_EQ(uiOnly.picture, first.picture);

    w.world = 2;  // the works moves: drawn again, straight
    const RedrawPolicy::Frame moved = w.Turn();
    EXPECT_TRUE(moved.draw);
    EXPECT_FALSE(moved.keep);
    EXPECT_NE(moved.picture, first.picture);

    w.policy.Forget();  // the window was hidden
    EXPECT_TRUE(w.Turn().draw);
}

TEST(RedrawPolicy, UnderAPanelsDimTheWorksRestsWhileNothingHappens) {
    Window w;
    w.Turn();
    w.dim->SetActive(true);
    const RedrawPolicy::Frame opened = w.Turn();
    ASSERT_TRUE(opened.draw);
    EXPECT_TRUE(opened.keep) << "the works under a dim is likely to be shown again";
    // At first the works moves on behind the panel (a camera settling on what the panel is about).
    EXPECT_EQ(w.DrawnIn(1.0, [&w] { ++w.world; }), 60);

    w.DrawnIn(RedrawPolicy::kLiveSeconds);  // nothing happens: the works comes to rest
    const int asked = w.worldAsked;
    EXPECT_EQ(w.DrawnIn(1.0, [&w] { ++w.world; }), 0) << "the works moved under a resting dim";
    EXPECT_EQ(w.worldAsked, asked) << "a resting works is not even looked at";

    w.cardLabel->text = "SETTINGS!";  // the panel itself moves on at once, over the kept works
    const RedrawPolicy::Frame panel = w.Turn();
    EXPECT_TRUE(panel.draw);
    EXPECT_TRUE(panel.keep);
    // The HUD under the dim (a counter, a sign over a machine) moves on four times a second.
    EXPECT_EQ(w.DrawnIn(1.0, [&w] { w.hudLabel->text = std::to_string(w.now); }), 4);
    w.hudLabel->text = "12";
    w.Turn();

    ++w.camera;  // the camera moves: the works is drawn as it is now
    const RedrawPolicy::Frame moved = w.Turn();
    EXPECT_TRUE(moved.draw);
    EXPECT_NE(moved.picture, panel.picture);
    EXPECT_GT(w.worldAsked, asked);

    ++w.world;
    EXPECT_TRUE(w.Turn(/*event=*/true).draw);  // a tap on the panel: the works comes alive again
    EXPECT_EQ(w.DrawnIn(1.0, [&w] { ++w.world; }), 60);

    // Another panel over the first (or one closed and another opened) starts live again.
    w.DrawnIn(RedrawPolicy::kLiveSeconds);
    auto* second = w.ui.AddChild<Panel>("SecondDim", Color{0.0f, 0.0f, 0.0f, 0.6f});
    second->StretchToParent();
    EXPECT_EQ(w.DrawnIn(1.0, [&w] { ++w.world; }), 60);
    second->SetActive(false);

    w.dim->SetActive(false);  // closed: the works as it is now, at the display's rate
    w.DrawnIn(RedrawPolicy::kLiveSeconds);
    ++w.world;
    const RedrawPolicy::Frame closed = w.Turn();
    EXPECT_TRUE(closed.draw);
    EXPECT_FALSE(closed.keep);
}

TEST(RedrawPolicy, ADimTooFaintOrTooSmallCoversNothing) {
    for (const auto& [what, alpha, size] : std::vector<std::tuple<std::string, float, Vec2>>{
             {"faint", 0.3f, {0.0f, 0.0f}}, {"a band", 0.8f, {0.0f, -400.0f}}}) {
        Window w;
        w.dim->color.a = alpha;
        w.dim->sizeDelta = size;
        w.dim->SetActive(true);
        w.DrawnIn(RedrawPolicy::kLiveSeconds + 0.5);
        EXPECT_EQ(w.DrawnIn(1.0, [&w] { ++w.world; }), 60) << what << ": the works shows through and moves";
    }
}

TEST(RedrawPolicy, WhileThePlayerOnlyWatchesMovingScenesDrawAtThirtyFramesASecond) {
    Window w;
    // How many of the turns over that time draw, the world moving every turn.
    auto drawnIn = [&w](double seconds) { return w.DrawnIn(seconds, [&w] { ++w.world; }); };
    EXPECT_EQ(drawnIn(RedrawPolicy::kWatchAfterSeconds - 1.0), 540) << "the display's rate at first";
    drawnIn(1.0);
    EXPECT_EQ(drawnIn(2.0), 60) << "every other turn once nothing came in for a while";
    ++w.world;
    EXPECT_TRUE(w.Turn(/*event=*/true).draw);
    EXPECT_EQ(drawnIn(2.0), 120) << "an event brings the display's rate back";
    EXPECT_FALSE(w.policy.Watching(w.now));
}

}  // namespace
}  // namespace lw::test
