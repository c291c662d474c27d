/*
 * Tests the prestige panel from the HUD button through to the next mill, and the reward panel that
 * belongs to it. The prestige index chooses the mill, its income factor and the rows shown, while
 * the balance against the current threshold decides the badge and the confirm button. Confirming
 * saves the new index, fills a loading screen for three seconds and then replaces the whole scene.
 * Widgets and managers are therefore looked up afresh through the helpers, and a pointer taken
 * before that change must not be used after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EconomyBuilder.h"
#include "content/PrestigePanelBuilder.h"
#include "core/PrefKeys.h"
#include "economy/EconomyObjects.h"
#include "economy/PrestigeManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "screens/PrestigePanelObjects.h"
#include "screens/PrestigeRow.h"
#include "screens/PrestigeView.h"
#include "screens/ScreenFixture.h"

namespace lw {
namespace {

constexpr Color kClickable{0.3f, 0.7f, 0.35f, 1.0f};
constexpr Color kNotClickable{0.6f, 0.6f, 0.62f, 1.0f};

class PrestigeViewTest : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override { BootScreens(); }

    PrestigeView& Panel() { return *FindPrestigePanelObjects(Game())->view; }
    PrestigeManager& Prestige() { return *FindEconomyObjects(Game())->prestigeManager; }
    // Asked of the manager at each call, as the threshold belongs to the current prestige level.
    IdleCurrency Threshold() { return Manager().GetPrestigeUpdateValue(); }
    // AddIncome adds to what is there, so the balances are cleared first to make the result exact.
    // The frame afterwards lets the badge and buttons follow the new amount.
    void SetMoney(const IdleCurrency& amount) {
        View().ResetBalances();
        View().AddIncome(amount);
        Frames(1);
    }
    // A name that finds nothing is reported as a failure, so a misspelt widget cannot pass for a
    // hidden one. Rows expected to be hidden must therefore still exist in the tree.
    bool Shown(const std::string& name) {
        Widget* w = Ui().FindWidget(name);
        EXPECT_TRUE(w && w != &Ui()) << "no widget " << name;
        return w && w->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        auto* t = Ui().FindWidgetAs<Text>(name);
        EXPECT_NE(t, nullptr) << "no text " << name;
        return t ? t->text : std::string();
    }
    Button& ButtonNamed(const std::string& name) { return *Ui().FindWidgetAs<Button>(name); }
    // The content panel's children from position 4 on, by mill name.
    std::vector<std::string> PassedMillsOnScreen() {
        Widget* content = Panel().contentPanel;
        std::vector<std::string> mills;
        for (std::size_t i = PrestigeManager::kPassedRowChildIndex; i < content->ChildCount(); ++i) {
            // A child of another type yields a marker text and not a crash, so the vector
            // comparison shows where the stray widget sits.
            auto* row = dynamic_cast<PrestigeRow*>(content->Child(i));
            mills.push_back(row ? row->millNameText->text : "<not a row>");
        }
        return mills;
    }
};

TEST_F(PrestigeViewTest, PanelShowsTheRowsOfEachLevel) {
    // Passed mills are listed newest first, and the income factor doubles with each level: 2^0 =
    // 1, 2^3 = 8 and 2^5 = 32.
    struct Case {
        int index;
        std::vector<std::string> passedMills;  // content order from child 4
        std::string currentMill, currentIncome;
        bool nextRow;
        std::string nextMill, nextPrice;
        bool canConfirm;  // with money far above every threshold
    };
    const Case cases[] = {
        {0, {}, "Riverside Mill", "Income x1", true, "Hillcrest Mill", "2.5M", true},
        {3,
         {"Harbour Mill", "Hillcrest Mill", "Riverside Mill"},
         "Valley Mill",
         "Income x8",
         true,
         "Summit Mill",
         "20B",
         true},
        // The last level has no next mill, and the confirm button stays off.
        {5,
         {"Summit Mill", "Valley Mill", "Harbour Mill", "Hillcrest Mill", "Riverside Mill"},
         "Crown Mill",
         "Income x32",
         false,
         "",
         "",
         false},
    };
    SetMoney(IdleCurrency(1, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Written straight into the data, so the panel has to be opened anew in each pass to build
        // its rows for that index.
        Db().prestigeData.index = c.index;
        TapWidget("PrestigeButton");
        ASSERT_TRUE(Shown("PrestigePanel"));
        EXPECT_EQ(TextOf("PrestigeCurrentLevelText"), std::to_string(c.index));
        EXPECT_EQ(Shown("PrestigeNextLevelText"), c.nextRow);
        if (c.nextRow) {
            EXPECT_EQ(TextOf("PrestigeNextLevelText"), std::to_string(c.index + 1));
        }
        EXPECT_EQ(PassedMillsOnScreen(), c.passedMills);
        EXPECT_EQ(Shown("PrestigePassedTitle"), !c.passedMills.empty());
        EXPECT_EQ(TextOf("PrestigeCurrentRowMillNameText"), c.currentMill);
        EXPECT_EQ(TextOf("PrestigeCurrentRowIncomeText"), c.currentIncome);
        EXPECT_EQ(Shown("PrestigeNextRow"), c.nextRow);
        if (c.nextRow) {
            EXPECT_EQ(TextOf("PrestigeNextRowMillNameText"), c.nextMill);
            EXPECT_EQ(TextOf("PrestigeNextRowPriceText"), c.nextPrice);
        }
        Button& confirm = ButtonNamed("PrestigeUnlockButton");
        EXPECT_EQ(confirm.IsInteractable(), c.canConfirm);
        EXPECT_EQ(confirm.DrawColor(), c.canConfirm ? kClickable : kNotClickable);

        // The current-level row (the content's third child) is inside the scroll view's viewport.
        Ui().Layout();
        const Rect view = Panel().scrollView->Viewport()->ScreenRect();
        const Rect row = Panel().currentPrestigeData->ScreenRect();
        // Half a unit of slack at both edges allows for rounding in the layout.
        EXPECT_GE(row.y, view.y - 0.5f);
        EXPECT_LE(row.y + row.height, view.y + view.height + 0.5f);

        TapWidget("PrestigeCancelButton");
        EXPECT_FALSE(Shown("PrestigePanel"));
    }
}

TEST_F(PrestigeViewTest, MoneyAtTheThresholdEnablesConfirmAndShowsTheBadge) {
    // One unit short of the threshold, so the badge, the check and the button must all refuse.
    SetMoney(Threshold() - IdleCurrency(1));
    EXPECT_FALSE(Shown("PrestigeNotificationIcon"));
    EXPECT_FALSE(Panel().CanConfirmPrestige());
    Panel().OnClickPrestige();  // headless, as the balance bot opens it
    Frames(10);
    EXPECT_TRUE(Panel().IsPanelShown());
    EXPECT_TRUE(Shown("PrestigePanel"));
    EXPECT_FALSE(ButtonNamed("PrestigeUnlockButton").IsInteractable());
    EXPECT_EQ(ButtonNamed("PrestigeUnlockButton").DrawColor(), kNotClickable);
    // 240 frames are about four seconds, longer than the loading screen takes, so a confirmation
    // that had started would be noticed.
    TapWidget("PrestigeUnlockButton", 240);  // a disabled confirm does nothing
    EXPECT_FALSE(Shown("PrestigeLoadingScreen"));
    TapWidget("PrestigeCancelButton");

    // Reaching the threshold exactly is enough; nothing has to be left over.
    SetMoney(Threshold());
    EXPECT_TRUE(Shown("PrestigeNotificationIcon"));
    EXPECT_TRUE(Panel().CanConfirmPrestige());
    TapWidget("PrestigeButton");
    EXPECT_TRUE(ButtonNamed("PrestigeUnlockButton").IsInteractable());
    EXPECT_EQ(ButtonNamed("PrestigeUnlockButton").DrawColor(), kClickable);

    // Off the last level nothing is offered, whatever the money.
    Db().prestigeData.index = 5;
    SetMoney(IdleCurrency(1, 30));
    EXPECT_FALSE(Panel().CanConfirmPrestige());
}

TEST_F(PrestigeViewTest, HudButtonOpensAfterItsPulseAndCancelChangesNothing) {
    SetMoney(Threshold());
    const int prestigeIndex = Db().prestigeData.index;
    // Three frames fall within the button's pulse, which must end before the panel opens.
    TapWidget("PrestigeButton", 3);
    // Mid-pulse: the HUD button is scaled up and the panel not shown yet.
    Button& hudButton = ButtonNamed("PrestigeButton");
    EXPECT_GT(hudButton.localScale.x, 1.0f);
    EXPECT_LE(hudButton.localScale.x, 1.1f);
    EXPECT_FALSE(Shown("PrestigePanel"));
    Frames(20);
    EXPECT_TRUE(Shown("PrestigePanel"));
    EXPECT_FLOAT_EQ(hudButton.localScale.x, 1.0f);

    TapWidget("PrestigeCancelButton", 3);
    EXPECT_GT(ButtonNamed("PrestigeCancelButton").localScale.x, 1.0f);
    Frames(20);
    EXPECT_FALSE(Shown("PrestigePanel"));
    EXPECT_FLOAT_EQ(ButtonNamed("PrestigeCancelButton").localScale.x, 1.0f);

    // The scene's address is kept because a confirmed prestige would build another scene, which
    // the comparison below would reveal.
    GameScene* before = &Game();
    Seconds(4.0f);  // well past the delays a confirmation would have run
    EXPECT_EQ(&Game(), before);
    EXPECT_EQ(Db().prestigeData.index, prestigeIndex);
    // A missing key counts as 0, so the check also holds when the index has never been saved.
    EXPECT_EQ(store.FindInt(keys::kPrestigeIndex).value_or(0), prestigeIndex);
    EXPECT_FALSE(Shown("PrestigeLoadingScreen"));
    EXPECT_TRUE(Shown("PrestigeNotificationIcon"));
    // This log line would show that the saved game had been wiped for a new start.
    EXPECT_FALSE(log.Contains("Delete Game Data"));
}

TEST_F(PrestigeViewTest, ConfirmFillsTheLoadingScreenAndStartsTheNextMill) {
    SetMoney(Threshold());
    TapWidget("PrestigeButton");
    TapWidget("PrestigeUnlockButton", 1);
    EXPECT_TRUE(Shown("PrestigeLoadingScreen"));
    EXPECT_FALSE(Shown("PrestigeNotificationIcon"));
    auto* fill = Ui().FindWidgetAs<Image>("PrestigeLoadingFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_LT(fill->FillAmount(), 0.05f);
    // Half of the three seconds gives a fill of 0.5, and the second half brings it to 1.0, so the
    // bar rises evenly with time.
    Seconds(1.5f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f);
    Seconds(1.5f);  // 3 s after the tap: full, the old scene still shown
    EXPECT_NEAR(fill->FillAmount(), 1.0f, 1e-4f);
    EXPECT_NE(Ui().FindWidget("PrestigeLoadingScreen"), nullptr);
    EXPECT_TRUE(Shown("PrestigeLoadingScreen"));
    // The new index is already saved while the old scene is still on screen, so the next scene can
    // start from it.
    EXPECT_EQ(store.FindInt(keys::kPrestigeIndex).value_or(0), 1);

    Seconds(0.2f);
    // Waits frame by frame until the new game has started, for at most 240 frames. The assertion
    // after the loop turns a start that never comes into a failure.
    for (int i = 0; i < 240 && !Started(); ++i) Frames(1);
    ASSERT_TRUE(Started());
    // A new game at the next mill, its prestige panel closed.
    EXPECT_EQ(Db().prestigeData.index, 1);
    ASSERT_NE(FindPrestigePanelObjects(Game()), nullptr);
    EXPECT_FALSE(Shown("PrestigeLoadingScreen"));
    EXPECT_FALSE(Shown("PrestigePanel"));
    // Opening the panel in the new scene proves that the index took effect: the former mill has
    // moved to the passed rows.
    TapWidget("PrestigeButton");
    EXPECT_EQ(TextOf("PrestigeCurrentRowMillNameText"), "Hillcrest Mill");
    EXPECT_EQ(PassedMillsOnScreen(), std::vector<std::string>{"Riverside Mill"});
}

TEST_F(PrestigeViewTest, RewardPanelIsBuiltAndCollects) {
    Db().prestigeData.index = 1;  // starting money 5K
    // Starting from nothing makes the final balance equal the reward alone.
    SetMoney(IdleCurrency(0));
    EXPECT_FALSE(Shown("PrestigeRewardPanel"));  // nothing in the game opens it
    Prestige().OpenPrestigeRewardScreen();
    Frames(1);
    EXPECT_TRUE(Shown("PrestigeRewardPanel"));
    EXPECT_EQ(TextOf("PrestigeRewardText"), "+5K");
    TapWidget("PrestigeCollectButton");
    EXPECT_FALSE(Shown("PrestigeRewardPanel"));
    // The 5K on the label and the amount paid must agree: 0 + 5000 = 5000.
    EXPECT_EQ(View().income(), IdleCurrency(5000));
}

}  // namespace
}  // namespace lw
