/*
 * Boots the game's screens, taps the settings widgets by name and checks what a choice leaves
 * behind: the stored integer, the toggle's sprite, the muted audio sources, the haptic flag and
 * the log. The stored integers read the opposite way to a flag: 0 is on and 1 is off. Counters for
 * taps, plays and cancel calls run on through a test, so they are compared with a value taken just
 * before the action. Some tests restart the screens or the game to see what was kept, or deleted
 * by a reset.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/services/RecordingAudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenFixture.h"
#include "services/SettingView.h"
#include "services/SoundController.h"

namespace lw {
namespace {

class Settings : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        // The saved settings are applied a little after the screen is made, so these frames pass
        // before a test takes its first counts.
        Frames(30);
    }
    SettingView& View() { return *Objects().settingView; }
    RecordingAudioSource& Source(const char* path) { return *services.audio.Find(path); }
    int Taps() { return services.haptics.Count(HapticKind::Medium); }
    const std::string& Sprite(const char* setting) {
        return Ui().FindWidgetAs<Image>(std::string(setting) + "ToggleBackground")->sprite;
    }
    void Open() {
        TapWidget("SettingsButton");
        ASSERT_TRUE(View().IsScreenActive());
    }
    // False for a name that is not found as well as for a widget under an inactive parent, so the
    // tests first see a panel shown before they expect it gone.
    bool Shown(const std::string& name) {
        const Widget* w = Ui().FindWidget(name);
        return w && w->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) { return Ui().FindWidgetAs<Text>(name)->text; }
};

TEST_F(Settings, TheHudButtonOpensTheScreenAndEveryToggleShowsItsState) {
    const int taps = Taps();
    TapWidget("SettingsButton", 3);  // the button is still growing
    EXPECT_FALSE(View().IsScreenActive());
    EXPECT_GT(Ui().FindWidget("SettingsButton")->localScale.x, 1.0f);
    // The screen opens once the press effect is over; ten more frames finish it and bring the
    // scale back to 1.
    Frames(10);
    EXPECT_TRUE(View().IsScreenActive());
    EXPECT_FLOAT_EQ(Ui().FindWidget("SettingsButton")->localScale.x, 1.0f);
    // The HUD button's tap and one per toggle whose state was shown; the toggles pulse.
    EXPECT_EQ(Taps(), taps + 4);
    EXPECT_GT(Ui().FindWidget("MusicToggle")->localScale.x, 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(Ui().FindWidget("MusicToggle")->localScale.x, 1.0f);
    for (const char* s : {"Sound", "Music", "Haptic"}) EXPECT_EQ(Sprite(s), "toggle_on") << s;
}

TEST_F(Settings, TurningTheEffectsOffStillSoundsItsOwnClick) {
    Open();
    RecordingAudioSource& click = Source(SoundController::kButtonClickPath);
    // Counts audible plays, so the toggle has to sound its click before it mutes the click's
    // source.
    const int heard = click.audiblePlayCount;
    TapWidget("SoundToggle");
    EXPECT_EQ(click.audiblePlayCount, heard + 1);
    EXPECT_EQ(data.GetInt(keys::kSound), 1);
    EXPECT_EQ(Sprite("Sound"), "toggle_off");
    for (const char* muted : {SoundController::kButtonClickPath, SoundController::kGrowClickPath,
                              SoundController::kParticlesPath, SoundController::kMachineIncomePath})
        EXPECT_TRUE(Source(muted).IsMute()) << muted;
    EXPECT_FALSE(Source(SoundController::kCashCollectionPath).IsMute());
    EXPECT_FALSE(Source(SoundController::kBgSoundPath).IsMute());
    EXPECT_TRUE(log.Contains("Sound: 0"));

    TapWidget("SoundToggle");
    EXPECT_EQ(data.GetInt(keys::kSound), 0);
    EXPECT_FALSE(click.IsMute());
}

// Both directions end one tap higher, for opposite reasons. Turning off, the press comes while
// haptics still work and the sprite changes after they stop; turning on, the press is silent and
// the sprite changes once they work again.
TEST_F(Settings, HapticTapsAroundTheHapticToggle) {
    Open();
    int taps = Taps();
    TapWidget("HapticToggle");  // off: the press tap only
    EXPECT_EQ(Taps(), taps + 1);
    EXPECT_FALSE(HapticTouchManager::isHpaticEnable);
    EXPECT_EQ(data.GetInt(keys::kHaptic), 1);
    taps = Taps();
    TapWidget("HapticToggle");  // on: only the tap of the sprite change
    EXPECT_EQ(Taps(), taps + 1);
    EXPECT_TRUE(HapticTouchManager::isHpaticEnable);
    EXPECT_TRUE(log.Contains("HAPTIC: 1"));
}

TEST_F(Settings, ChoicesSurviveARestartAndApplyShortlyAfterTheScreenIsMade) {
    Open();
    TapWidget("MusicToggle");
    TapWidget("HapticToggle");
    // Muted before the restart too, so the mute seen afterwards must come from the stored 1 being
    // applied to the new sources.
    ASSERT_TRUE(Source(SoundController::kBgSoundPath).IsMute());

    RestartScreens();
    // A new scene: the music is unmuted by its new sources until the settings are applied.
    EXPECT_EQ(data.GetInt(keys::kMusic), 1);
    EXPECT_TRUE(Source(SoundController::kBgSoundPath).IsMute());
    EXPECT_FALSE(HapticTouchManager::isHpaticEnable);
    EXPECT_EQ(Sprite("Music"), "toggle_off");
    EXPECT_EQ(Sprite("Haptic"), "toggle_off");
    EXPECT_EQ(Sprite("Sound"), "toggle_on");
    EXPECT_FALSE(Source(SoundController::kButtonClickPath).IsMute());
}

TEST_F(Settings, AStoredValueOtherThanZeroOrOneLeavesItsToggleAlone) {
    // 5 is neither on (0) nor off (1), so a tap has no opposite to switch to: the number, the
    // sprite and the music stay as they were.
    data.SetInt(keys::kMusic, 5);
    Open();
    EXPECT_EQ(Sprite("Music"), "toggle_on");
    TapWidget("MusicToggle");
    EXPECT_EQ(data.GetInt(keys::kMusic), 5);
    EXPECT_EQ(Sprite("Music"), "toggle_on");
    EXPECT_FALSE(Source(SoundController::kBgSoundPath).IsMute());
    EXPECT_TRUE(log.Contains("Music: 5"));
}

TEST_F(Settings, CloseButtonAndBackKeyHideTheScreenAfterThePressEffect) {
    for (bool back : {false, true}) {
        Open();
        if (back)
            EXPECT_TRUE(Input().BackKey());
        else
            TapWidget("SettingsCloseButton", 0);
        // No frames have run since the press, so the screen must still be up; hiding waits for the
        // effect.
        EXPECT_TRUE(View().IsScreenActive()) << back;
        Frames(15);
        EXPECT_FALSE(View().IsScreenActive()) << back;
    }
    EXPECT_FALSE(Input().BackKey());  // nothing open any more takes the key
}

TEST_F(Settings, GoingToTheBackgroundKeepsNotificationsOnlyWhenTheyAreOn) {
    // The stored 0 means on, so leaving with 0 is the one case that cancels nothing. Coming back
    // cancels under either setting.
    const struct {
        int notification;
        bool paused;
        int cancels;
    } cases[] = {{0, true, 0}, {1, true, 1}, {0, false, 1}, {1, false, 1}};
    for (const auto& k : cases) {
        data.SetInt(keys::kNotification, k.notification);
        const int before = services.notifications.cancelAllCalls;
        host->Pause(k.paused);
        EXPECT_EQ(services.notifications.cancelAllCalls - before, k.cancels)
            << "Notification " << k.notification << (k.paused ? ", to background" : ", back");
    }
    EXPECT_TRUE(log.Contains("Notification Script Pause Status: True"));
    EXPECT_TRUE(log.Contains("Notification Script Pause Status: False"));
}

// The privacy button shows the game's own privacy text over the settings: what it keeps, that it
// keeps it on the device, and that it sends nothing. OK (or the back key) puts it away.
TEST_F(Settings, PrivacyPolicyShowsWhatTheGameKeepsAndThatItSendsNothing) {
    Open();
    TapWidget("PrivacyButton");
    Frames(20);
    ASSERT_TRUE(Shown("PrivacyPanel"));
    const std::string text = TextOf("PrivacyPanelText");
    for (const char* said : {"on this device", "progress", "settings", "Nothing is sent"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
    TapWidget("PrivacyOkButton");
    EXPECT_FALSE(Shown("PrivacyPanel"));
    EXPECT_TRUE(View().IsScreenActive());
    TapWidget("PrivacyButton");
    Frames(20);
    ASSERT_TRUE(Shown("PrivacyPanel"));
    // Calls the view's own back handler: with the panel open, back takes away the panel and leaves
    // the settings up.
    View().OnBack();
    EXPECT_FALSE(Shown("PrivacyPanel"));
    EXPECT_TRUE(View().IsScreenActive());
}

// Reset game asks first; keeping on changes nothing, confirming deletes every saved key of the game
// and a new game starts, which the old one does not overwrite when it goes.
TEST_F(Settings, ResetGameAsksThenDeletesEverythingAndStartsANewGame) {
    // The money and the count of 3 mark the old game, and saving them gives the reset a stored
    // record to delete.
    Manager().Gameplay().AddIncome(IdleCurrency(5000));
    Data().vipAcceptCount = 3;
    Manager().SaveData();
    Open();
    TapWidget("ResetGameButton");
    ASSERT_TRUE(Shown("ResetGamePanel"));
    EXPECT_NE(TextOf("ResetGamePanelText").find("cannot be undone"), std::string::npos);
    TapWidget("ResetGameCancelButton");
    EXPECT_FALSE(Shown("ResetGamePanel"));
    EXPECT_TRUE(data.HasKey(keys::kGameData));
    EXPECT_EQ(Data().vipAcceptCount, 3);

    TapWidget("ResetGameButton");
    TapWidget("ResetGameConfirmButton");
    // Waits at most 120 frames for the new game. The null check on Game() comes first because
    // Data() needs a game to read from; the count going from 3 to 0 tells the new game from the
    // old.
    for (int i = 0; i < 120 && (!host->Game() || Data().vipAcceptCount != 0 || !Started()); ++i) Frames(1);
    ASSERT_NE(host->Game(), nullptr);
    EXPECT_EQ(Data().vipAcceptCount, 0) << "a new game";
    EXPECT_TRUE(Manager().Gameplay().income() < IdleCurrency(5000));
    // Loads the game again, so a late save by the old one would bring the 3 back.
    Restart();
    EXPECT_EQ(Data().vipAcceptCount, 0) << "the old game was not saved over the reset";
}

}  // namespace
}  // namespace lw
