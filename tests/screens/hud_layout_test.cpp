#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/HudLayout.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "screens/ScreenFixture.h"

namespace lw {
namespace {

constexpr float kMinSide = 88.0f;
// Rects that only touch, or overlap by rounding, are not an overlap.
constexpr float kTolerance = 0.5f;
// Portrait phones from 9:16 to 9:21, a 3:4 tablet and a 16:9 desktop window.
const Vec2 kShapes[] = {
    {720.0f, 1280.0f}, {720.0f, 1520.0f}, {1080.0f, 2520.0f}, {768.0f, 1024.0f}, {1280.0f, 720.0f}};
// HUD controls that a later step of the game shows (missions, orders, the sleep cue).
const char* const kShownLater[] = {"MissionListButton", "OrderButton",   "WakeButton",
                                   "OrderTimer",        "OrderProgress", "OrderCompleteNotification",
                                   "SleepNotification"};

std::string Describe(const Widget& w) {
    const Rect r = w.ScreenRect();
    std::ostringstream out;
    out << w.Name() << " [" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
    return out.str();
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + a.width > b.x + kTolerance && b.x + b.width > a.x + kTolerance &&
           a.y + a.height > b.y + kTolerance && b.y + b.height > a.y + kTolerance;
}

bool Shown(const Widget& w) { return w.IsActiveInHierarchy() && w.EffectiveAlpha() > 0.0f; }

// A part of the HUD a player sees: a shown panel, picture or button with some colour.
bool Drawn(const Widget& w) {
    return Shown(w) && (dynamic_cast<const Panel*>(&w) || dynamic_cast<const Image*>(&w)) &&
           w.DrawColor().a > 0.0f;
}

// A clear button laid over another control on purpose, to catch its taps for a while.
bool Cover(const Button& b) { return b.DrawColor().a <= 0.0f && b.ChildCount() == 0; }

// The game at its start, laid out in each window shape.
class HudLayoutTest : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();  // without a tutorial: every HUD button is there to be laid out
        Frames(120);    // the start-up splash fades
    }

    void Resize(Vec2 screen) {
        Ui().SetScreenSize(screen);
        Ui().Layout();
        screen_ = screen;
    }
    float BannerTop() { return screen_.y - Game().hudLayout->bannerStrip * Game().ui->ScaleFactor(); }

    // The shown buttons under `root` that a finger can reach: inside every clipping ancestor (a
    // scroll view's rows out of its view are reached by scrolling).
    std::vector<Button*> ReachableButtons(Widget& root) {
        Ui().Layout();
        std::vector<Button*> out;
        for (Button* b : root.DescendantsOfType<Button>()) {
            if (!Shown(*b)) continue;
            bool clipped = false;
            for (Widget* a = b->Parent(); a && !clipped; a = a->Parent()) {
                if (!a->clipChildren) continue;
                const Rect c = a->ScreenRect(), r = b->ScreenRect();
                clipped = r.x < c.x - kTolerance || r.y < c.y - kTolerance ||
                          r.Right() > c.Right() + kTolerance || r.Bottom() > c.Bottom() + kTolerance;
            }
            if (!clipped) out.push_back(b);
        }
        return out;
    }

    // Every button is finger-sized, on screen and above the banner strip, and no two overlap
    // (a button inside another is part of it).
    void CheckControls(const std::vector<Button*>& buttons, const std::string& where) {
        const float scale = Ui().ScaleFactor();
        for (const Button* b : buttons) {
            const Rect r = b->ScreenRect();
            EXPECT_GE(r.width, kMinSide * scale - kTolerance) << where << ": small " << Describe(*b);
            EXPECT_GE(r.height, kMinSide * scale - kTolerance) << where << ": small " << Describe(*b);
            EXPECT_TRUE(r.x >= -kTolerance && r.y >= -kTolerance && r.Right() <= screen_.x + kTolerance &&
                        r.Bottom() <= screen_.y + kTolerance)
                << where << ": off screen " << Describe(*b);
            EXPECT_LE(r.Bottom(), BannerTop() + kTolerance) << where << ": under the banner " << Describe(*b);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                if (buttons[i]->IsDescendantOf(buttons[j]) || buttons[j]->IsDescendantOf(buttons[i]))
                    continue;
                if (Cover(*buttons[i]) || Cover(*buttons[j])) continue;
                EXPECT_FALSE(Overlap(buttons[i]->ScreenRect(), buttons[j]->ScreenRect()))
                    << where << ": " << Describe(*buttons[i]) << " overlaps " << Describe(*buttons[j]);
            }
    }

    // The HUD's own shown parts: its controls and boxes (the rows' items counted one by one).
    std::vector<Widget*> HudParts() {
        std::vector<Widget*> parts;
        for (const auto& c : View().Children()) {
            if (!Shown(*c)) continue;
            if (Game().hudLayout->Names(c->Name())) {
                if (Drawn(*c)) parts.push_back(c.get());
                continue;
            }
            for (const auto& item : c->Children())
                if (Drawn(*item) && Game().hudLayout->Names(item->Name())) parts.push_back(item.get());
        }
        return parts;
    }

    // Shows `w` and every hidden ancestor of it inside the HUD.
    void ShowWithAncestors(Widget* w) {
        for (; w && w != &View(); w = w->Parent()) w->SetActive(true);
    }
    void ShowLaterControls() {
        for (const char* name : kShownLater) ShowWithAncestors(Ui().FindDescendant(name));
    }

    // Under an open screen the HUD and the world wait: a press anywhere lands on the screen (its
    // card, or the dark backdrop around it).
    void ExpectEveryPressLandsOn(Widget& screen, const std::string& where) {
        Ui().Layout();
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 10; ++j) {
                const Vec2 at{screen_.x * (0.5f + i) / 6.0f, screen_.y * (0.5f + j) / 10.0f};
                const Widget* hit = Input().WidgetAt(at);
                EXPECT_TRUE(hit && (hit == &screen || hit->IsDescendantOf(&screen)))
                    << where << ": a press at " << at.x << ", " << at.y << " reaches "
                    << (hit ? hit->Name() : std::string("the world"));
            }
    }

    Widget& View() { return *Game().gameplayView; }
    Vec2 screen_{720.0f, 1280.0f};
};

TEST_F(HudLayoutTest, EveryShownHudPartHasAPlaceInTheTable) {
    ShowLaterControls();
    for (const auto& c : View().Children()) {
        if (!Drawn(*c)) continue;
        const Rect r = c->ScreenRect();
        if (r.width * r.height > 0.9f * screen_.x * screen_.y) continue;  // full-screen effects
        EXPECT_TRUE(Game().hudLayout->Names(c->Name())) << c->Name() << " is placed outside the table";
    }
    for (const std::string& name : Game().hudLayout->AllNames()) {
        Widget* w = Ui().FindDescendant(name);
        if (!w) continue;  // a control of a screen the scene does not have
        EXPECT_TRUE(w->Parent() == &View() || w->Parent()->Parent() == &View() ||
                    w->Parent()->Name() == "TopBar")
            << name << " is not on the HUD";
    }
}

TEST_F(HudLayoutTest, ControlsFitApartAndClearOfTheBannerInEveryWindowShape) {
    for (const Vec2 shape : kShapes) {
        Resize(shape);
        const std::string where = std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y));
        const std::vector<Button*> atStart = ReachableButtons(View());
        std::vector<std::string> names;
        for (const Button* b : atStart) names.push_back(b->Name());
        for (const char* expected : {"FarmButton", "VehicleButton", "ShopButton", "ManagerButton",
                                     "PrestigeButton", "SettingsButton", "ShareButton", "StatisticsButton"})
            EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
                << where << ": " << expected;
        CheckControls(atStart, where + " at start");
        // Nothing of the HUD sits in the banner's strip, boxes and bars included.
        for (const Widget* part : HudParts())
            EXPECT_LE(part->ScreenRect().Bottom(), BannerTop() + kTolerance)
                << where << ": " << Describe(*part);
    }
    ShowLaterControls();
    for (const Vec2 shape : kShapes) {
        Resize(shape);
        const std::string where = std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y));
        CheckControls(ReachableButtons(View()), where + " later");
        const std::vector<Widget*> parts = HudParts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[i]->ScreenRect() == parts[j]->ScreenRect()) continue;  // the mission box's states
                EXPECT_FALSE(Overlap(parts[i]->ScreenRect(), parts[j]->ScreenRect()))
                    << where << ": " << Describe(*parts[i]) << " overlaps " << Describe(*parts[j]);
            }
    }
}

TEST_F(HudLayoutTest, TheWorldTakesMostOfTheScreenAtStart) {
    // The puzzle and time-travel buttons are there from the first frame of a new game.
    for (const char* name : {"QivoPlayButton", "TimeTravelButton"})
        ShowWithAncestors(Ui().FindDescendant(name));
    for (const Vec2 shape : kShapes) {
        Resize(shape);
        float covered = 0.0f;
        for (const Widget* part : HudParts()) covered += part->ScreenRect().width * part->ScreenRect().height;
        EXPECT_LE(covered / (shape.x * shape.y), 0.20f) << shape.x << "x" << shape.y;
    }
}

// Each screen, opened as a player opens it, keeps its controls and its close control on screen,
// clear of the banner and apart, in every window shape; while it is open, nothing under it takes a press.
TEST_F(HudLayoutTest, EveryScreenFitsEveryWindowShape) {
    Game().gameManager->Gameplay().AddIncome(IdleCurrency(1.0e9));
    ShowLaterControls();
    const struct {
        const char* name;
        std::function<void()> open;
        const char* close;
        const char* thenClose = nullptr;  // the screen it was opened from
    } screens[] = {
        {"farm", [&] { TapWidget("FarmButton"); }, "FarmCloseButton"},
        {"vehicles", [&] { TapWidget("VehicleButton"); }, "VehicleCloseButton"},
        {"machine", [&] { TapWidget("ShopButton"); }, "MachineCloseButton"},
        {"managers", [&] { TapWidget("ManagerButton"); }, "ManagerListCloseButton"},
        {"manager", [&] { TapWidget("ManagerButton"), TapWidget("ManagerRow_bobbin_1_OpenButton"); },
         "ManagerPanelCloseButton", "ManagerListCloseButton"},
        {"missions", [&] { TapWidget("MissionListButton"); }, "MissionListCloseButton"},
        {"statistics", [&] { TapWidget("StatisticsButton"); }, "StatisticsCloseButton"},
        {"prestige", [&] { TapWidget("PrestigeButton"); }, "PrestigeCancelButton"},
        {"order", [&] { TapWidget("OrderButton"); }, "OrderCloseButton"},
        {"settings", [&] { TapWidget("SettingsButton"); }, "SettingsCloseButton"},
    };
    for (const auto& s : screens) {
        Resize(kShapes[0]);
        s.open();
        Frames(30);
        Widget* close = Ui().FindDescendant(s.close);
        ASSERT_NE(close, nullptr) << s.name;
        ASSERT_TRUE(Shown(*close)) << s.name << ": " << s.close << " is not shown";
        // The screen: the close control's ancestor right under the HUD or the canvas.
        Widget* root = close;
        while (root->Parent() && root->Parent() != &View() && root->Parent() != &Ui()) root = root->Parent();
        ExpectEveryPressLandsOn(*root, s.name);
        for (const Vec2 shape : kShapes) {
            Resize(shape);
            const std::string where = std::string(s.name) + " at " + std::to_string(int(shape.x)) + "x" +
                                      std::to_string(int(shape.y));
            const std::vector<Button*> buttons = ReachableButtons(*root);
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), close), buttons.end())
                << where << ": no close";
            CheckControls(buttons, where);
        }
        Resize(kShapes[0]);
        TapWidget(s.close);
        Frames(30);
        EXPECT_FALSE(Shown(*close)) << s.name << " did not close";
        if (s.thenClose) TapWidget(s.thenClose, 60);
    }
}

TEST(HudLayoutTable, ReadsRowsAndPlacesAndNamesWhatIsWrong) {
    const HudLayout layout = HudLayout::Parse(R"({"bannerStrip": 50,
        "rows": {"Row": {"anchor": [0.5, 0], "position": [0, 60], "itemSize": [100, 90], "spacing": 4,
                         "items": ["A", "B"]}},
        "places": {"Bar": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 80]}}})",
                                              "t.json");
    EXPECT_EQ(layout.bannerStrip, 50.0f);
    EXPECT_EQ(layout.SizeOf("B"), (Vec2{100.0f, 90.0f}));
    EXPECT_EQ(layout.SizeOf("Bar"), (Vec2{0.0f, 80.0f}));
    EXPECT_FALSE(layout.Names("C"));

    // Items join their row in the table's order whatever order they are made in.
    Widget hud("hud");
    layout.BuildRows(hud);
    Widget* b = hud.AddChild<Widget>("B");
    Widget* a = hud.AddChild<Widget>("A");
    EXPECT_TRUE(layout.Place(hud, *b));
    EXPECT_TRUE(layout.Place(hud, *a));
    Widget* row = hud.FindChild("Row");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ChildCount(), 2u);
    EXPECT_EQ(row->Child(0), a);
    EXPECT_EQ(row->Child(1), b);
    // A hidden item leaves no gap: the row packs the shown ones, centred on its anchor.
    a->SetActive(false);
    row->ComputeLayout({0.0f, 0.0f, 720.0f, 1280.0f});
    EXPECT_NEAR(b->ScreenRect().Center().x, 360.0f, 0.01f);
    EXPECT_NEAR(b->ScreenRect().Bottom(), 1280.0f - 60.0f, 0.01f);
    Widget* stray = hud.AddChild<Widget>("C");
    EXPECT_FALSE(layout.Place(hud, *stray));

    const struct {
        const char* json;
        const char* key;
    } bad[] = {
        {R"({})", "bannerStrip"},
        {R"({"bannerStrip": 1, "places": {"P": {"position": [0, 0]}}})", "places.P"},
        {R"({"bannerStrip": 1, "places": {"P": {"anchor": [0]}}})", "places.P.anchor"},
        {R"({"bannerStrip": 1, "rows": {"R": {"anchor": [0, 0], "items": ["A"]}}})", "rows.R.itemSize"},
        {R"({"bannerStrip": 1, "rows": {"R": {"anchor": [0, 0], "itemSize": [1, 1], "items": ["A"]}},
                   "places": {"A": {"anchor": [0, 0]}}})",
         "places.A"}};
    for (const auto& k : bad) {
        try {
            HudLayout::Parse(k.json, "t.json");
            ADD_FAILURE() << "accepted " << k.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("t.json: ") + k.key), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace lw
