#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "screens/ScreenFixture.h"

namespace lw {
namespace {

constexpr Vec2 kScreen{720.0f, 1280.0f};
constexpr float kMinSide = 88.0f;
// Rects that only touch, or overlap by rounding, are not an overlap.
constexpr float kTolerance = 0.5f;
// HUD buttons that a later step of the game shows (the tutorial, missions, orders, the sleep cue).
const char* const kShownLater[] = {"MissionListButton", "OrderButton", "WakeButton"};

// The HUD of the booted game laid out on a 720x1280 portrait screen.
class HudLayout : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        Ui().SetScreenSize(kScreen);
    }

    // The HUD's buttons that are on screen now, laid out.
    std::vector<Button*> ShownButtons() {
        Ui().Layout();
        std::vector<Button*> shown;
        for (Button* b : View().DescendantsOfType<Button>())
            if (b->IsActiveInHierarchy() && b->alpha > 0.0f) shown.push_back(b);
        return shown;
    }

    static std::string Describe(const Button& b) {
        const Rect r = b.ScreenRect();
        std::ostringstream out;
        out << b.Name() << " [" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "]";
        return out.str();
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x + a.width > b.x + kTolerance && b.x + b.width > a.x + kTolerance &&
               a.y + a.height > b.y + kTolerance && b.y + b.height > a.y + kTolerance;
    }

    // Every shown button is finger-sized and on screen, and no two overlap.
    void CheckLayout(const std::vector<Button*>& buttons) {
        for (const Button* b : buttons) {
            const Rect r = b->ScreenRect();
            EXPECT_GE(r.width, kMinSide - kTolerance) << Describe(*b);
            EXPECT_GE(r.height, kMinSide - kTolerance) << Describe(*b);
            EXPECT_TRUE(r.x >= -kTolerance && r.y >= -kTolerance && r.x + r.width <= kScreen.x + kTolerance &&
                        r.y + r.height <= kScreen.y + kTolerance)
                << "off screen: " << Describe(*b);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i]->ScreenRect(), buttons[j]->ScreenRect()))
                    << Describe(*buttons[i]) << " overlaps " << Describe(*buttons[j]);
    }

    // Shows `w` and every hidden ancestor of it inside the HUD.
    void ShowWithAncestors(Widget* w) {
        for (; w && w != &View(); w = w->Parent()) w->SetActive(true);
    }
};

TEST_F(HudLayout, ShownButtonsAreFingerSizedOnScreenAndApart) {
    const std::vector<Button*> buttons = ShownButtons();
    // The bottom row's store and prestige buttons are there from the start.
    std::vector<std::string> names;
    for (const Button* b : buttons) names.push_back(b->Name());
    EXPECT_NE(std::find(names.begin(), names.end(), "StoreButton"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "PrestigeButton"), names.end());
    CheckLayout(buttons);
}

TEST_F(HudLayout, ButtonsShownLaterFitBesideTheOthers) {
    const std::size_t before = ShownButtons().size();
    int found = 0;
    for (const char* name : kShownLater) {
        Widget* w = View().FindDescendant(name);
        if (!w) continue;
        ++found;
        ShowWithAncestors(w);
    }
    EXPECT_GT(found, 0) << "none of the later HUD buttons exists";
    const std::vector<Button*> buttons = ShownButtons();
    EXPECT_GT(buttons.size(), before);
    CheckLayout(buttons);
}

}  // namespace
}  // namespace lw
