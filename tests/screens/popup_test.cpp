/*
 * Drives the shared message popup on the booted screens and checks which buttons it offers, how it
 * covers other panels and what each answer does. Tests open it directly or through the HUD's
 * handlers, then read back its message and the set of visible buttons. Asking to exit also sets a
 * flag that outlives the popup, and that flag decides whether Yes quits the game. Button actions
 * run after a short press effect, so a tap needs some frames before its result can be read.
 */
#include <gtest/gtest.h>

#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "screens/PopupView.h"
#include "screens/ScreenFixture.h"
#include "services/SoundController.h"

namespace lw {
namespace {

class Popup : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        Frames(30);
    }
    PopupView& View() { return *Objects().popupView; }
    bool Shown(const char* name) {
        // A missing widget and the root itself both count as not shown, so a name that finds
        // nothing gives false and not a crash.
        Widget* w = Ui().FindWidget(name);
        return w && w != &Ui() && w->IsActiveInHierarchy();
    }
    // Joins the visible buttons in a fixed order, so one string comparison proves both which are
    // shown and which are not. An empty string means no button at all.
    std::string Buttons() {
        std::string s;
        for (const char* b : {"PopupOkButton", "PopupYesButton", "PopupNoButton"})
            if (Shown(b)) s += std::string(s.empty() ? "" : ",") + b;
        return s;
    }
    // A running total since the boot, so tests compare it with a count taken just before the tap.
    int Clicks() { return services.audio.Find(SoundController::kButtonClickPath)->playCount; }
};

TEST_F(Popup, ShowsTheMessageWithOneOfThreeButtonSets) {
    EXPECT_FALSE(View().IsShown());
    View().DisplayPopup("ignored title", "No enough Money", true);
    EXPECT_TRUE(View().IsShown());
    EXPECT_EQ(View().Message(), "No enough Money");
    EXPECT_EQ(Buttons(), "PopupOkButton");
    View().DisplayPopup("t", "Sure?", false);
    EXPECT_EQ(Buttons(), "PopupYesButton,PopupNoButton");
    // This form has no button, so the player cannot answer it and the code that opened it has to
    // hide it.
    View().DisplayInfoPopup("t", "Loading");
    EXPECT_EQ(Buttons(), "");
    EXPECT_TRUE(View().IsShown());
    View().HidePopup();
    EXPECT_FALSE(View().IsShown());
    EXPECT_EQ(Buttons(), "");
}

TEST_F(Popup, ShowingItHidesTheOtherPanelsAndPutsItOnTop) {
    auto* other = Ui().AddChild<Panel>("OrderPopup");
    other->StretchToParent();
    // The popup hides the panels in this list, so the new one must be registered before the popup
    // is displayed.
    View().otherPopupPanels.push_back(other);
    View().DisplayPopup("", "Hello", true);
    EXPECT_FALSE(other->IsActiveSelf());
    // The last child is drawn last and so lies on top; the hit test after it confirms that the
    // button really gets the touch.
    EXPECT_EQ(Ui().Children().back().get(), &View());
    EXPECT_EQ(Input().WidgetAt(CentreOf("PopupOkButton")), Ui().FindWidget("PopupOkButton"));
}

TEST_F(Popup, ButtonsAndTheBackKey) {
    // Yes quits after the exit question but merely closes any other one. The back key answers a
    // popup with OK, yet leaves a Yes/No question open, as it cannot choose for the player.
    const struct {
        const char* name;
        bool exitQuestion;
        bool singleButton;
        const char* press;  // a button name, or "back"
        bool hidden;
        int quits;
    } cases[] = {
        {"OK", false, true, "PopupOkButton", true, 0},
        {"No on the exit question", true, false, "PopupNoButton", true, 0},
        {"Yes on the exit question", true, false, "PopupYesButton", true, 1},
        {"Yes on another question", false, false, "PopupYesButton", true, 0},
        {"back key with OK", false, true, "back", true, 0},
        {"back key with Yes/No", false, false, "back", false, 0},
    };
    for (const auto& k : cases) {
        // Reset for each row, so the expected number of quits is 0 or 1 and not a running sum.
        services.app.quitRequests = 0;
        if (k.exitQuestion)
            Objects().gameplayButtons->ShowExitPopup();
        else
            View().DisplayPopup("", "Message", k.singleButton);
        EXPECT_EQ(test::ScreenFixture::ExitFlag(), k.exitQuestion) << k.name;
        const int clicks = Clicks();
        if (std::string(k.press) == "back") {
            Input().BackKey();
            Frames(30);
        } else {
            TapWidget(k.press);
            EXPECT_EQ(Clicks(), clicks + 1) << k.name;
        }
        EXPECT_EQ(!View().IsShown(), k.hidden) << k.name;
        EXPECT_EQ(services.app.quitRequests, k.quits) << k.name;
        // Turning the exit question down must clear its flag, or a later Yes to some other
        // question would quit the game.
        if (k.hidden && std::string(k.press) != "PopupYesButton") {
            EXPECT_FALSE(test::ScreenFixture::ExitFlag()) << k.name;
        }
        // The back key row leaves its popup open, and the flags are shared by the whole process,
        // so both are cleared before the next row.
        View().HidePopup();
        test::ScreenFixture::ResetProcessFlags();
    }
}

TEST_F(Popup, TheActionWaitsForThePressEffect) {
    View().DisplayPopup("", "Message", true);
    // Zero frames after the tap: the button has already grown, but the popup is still open because
    // its action has not run.
    TapWidget("PopupOkButton", 0);
    EXPECT_TRUE(View().IsShown());
    EXPECT_GT(Ui().FindWidget("PopupOkButton")->localScale.x, 1.0f);
    Frames(15);  // 0.25 s
    EXPECT_FALSE(View().IsShown());
}

TEST_F(Popup, TheExitQuestionAndTheNoVideoNotice) {
    Objects().gameplayButtons->ShowExitPopup();
    EXPECT_EQ(View().Message(), "Do you really want to exit the game?");
    EXPECT_EQ(Buttons(), "PopupYesButton,PopupNoButton");
    // Replaces the exit question without hiding it first, so both the message and the button set
    // must change.
    View().ShowAdNotAvailable();
    EXPECT_EQ(View().Message(), "Ad is not available right now.\n\nPlease try again later");
    EXPECT_EQ(Buttons(), "PopupOkButton");
}

TEST_F(Popup, ControlsThatAreNotReadyYetSayComingSoonAndAreNotOnTheHud) {
    GameplayViewButtons& hud = *Objects().gameplayButtons;
    // Holds member function pointers because these handlers have no button on the HUD that could
    // be tapped.
    const struct {
        void (GameplayViewButtons::*click)();
        const char* line;
    } cases[] = {{&GameplayViewButtons::OnUpgradeButtonClicked, "Upgradde Button clicked"},
                 {&GameplayViewButtons::OnEvolutionButtonClicked, "Evolution Button clicked"},
                 {&GameplayViewButtons::OnMissionButtonClicked, "Mission Button clicked"}};
    for (const auto& k : cases) {
        // Emptied so that the line found below was written by this click.
        log.Clear();
        const int clicks = Clicks();
        (hud.*k.click)();
        EXPECT_TRUE(log.Contains(k.line)) << k.line;
        EXPECT_EQ(Clicks(), clicks + 1) << k.line;
        EXPECT_TRUE(View().IsShown()) << k.line;
        EXPECT_EQ(View().Message(), "Coming soon");
        EXPECT_EQ(Buttons(), "PopupOkButton");
        // Closed again, so the next pass proves that its own click opened the popup.
        TapWidget("PopupOkButton");
    }
    // A player meets none of them, nor the store and gems buttons that have no action.
    for (const char* dead :
         {"UpgradeButton", "EvolutionButton", "MissionButton", "StoreButton", "GemsButton"})
        EXPECT_EQ(Ui().FindWidget(dead), nullptr) << dead;
}

TEST_F(Popup, TheShareButtonSharesOrAsksForANetwork) {
    TapWidget("ShareButton");
    ASSERT_EQ(services.share.requests.size(), 1u);
    EXPECT_EQ(services.share.requests[0].subject, "An invitation to Loomworks");
    EXPECT_FALSE(View().IsShown());
    // Where the text goes to the clipboard, the player is told so.
    services.share.note = "Copied!";
    TapWidget("ShareButton");
    ASSERT_EQ(services.share.requests.size(), 2u);
    EXPECT_TRUE(View().IsShown());
    EXPECT_EQ(View().Message(), "Copied!");
    TapWidget("PopupOkButton");
    // Without a note, the message below can come only from the missing network. The request count
    // staying at 2 shows that nothing was shared.
    services.share.note.clear();
    services.app.networkReachable = false;
    TapWidget("ShareButton");
    EXPECT_EQ(services.share.requests.size(), 2u);
    EXPECT_EQ(View().Message(), "\nPlease connect to internet\n");
    EXPECT_EQ(Buttons(), "PopupOkButton");
}

}  // namespace
}  // namespace lw
