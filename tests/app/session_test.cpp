/*
 * Checks how a session divides frame time, applies stored settings at boot and routes input
 * between the game and the ad overlay. The routing tests register a WorldRecorder as the game's
 * world input and send pointer events through the session's InputHub. What the recorder saw then
 * tells which side got the press.
 */
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/GameSession.h"
#include "platform/scene/Camera.h"
#include "platform/services/RecordingAudioSource.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRoot.h"
#include "services/SoundController.h"

namespace lw::test {
namespace {

TEST(GameSession, SplitsFrameTimeIntoEqualStepsOfAtMostASixtieth) {
    struct Case {
        float total;
        std::size_t steps;
    };
    // A total that is not a whole number of sixtieths rounds the count up: 0.02 s is 1.2
    // sixtieths, so it becomes two steps of 0.01 s. Ten sixtieths must give 10, not an 11th step
    // from float error. Zero gives no steps, so the loop that calls front() is not entered.
    for (const Case c :
         {Case{0.0f, 0}, Case{1.0f / 60.0f, 1}, Case{10.0f / 60.0f, 10}, Case{0.02f, 2}, Case{0.25f, 15}}) {
        const std::vector<float> steps = GameSession::Steps(c.total);
        ASSERT_EQ(steps.size(), c.steps) << c.total;
        float sum = 0.0f;
        for (float s : steps) {
            EXPECT_LE(s, 1.0f / 60.0f + 1e-6f);
            EXPECT_FLOAT_EQ(s, steps.front());
            sum += s;
        }
        EXPECT_NEAR(sum, c.total, 1e-6f);
    }
}

TEST(GameSession, AppliesTheStoredMusicAndSoundSettingsAndStartsTheMusic) {
    struct Case {
        int music, sound;
        bool musicMuted, effectsMuted;
    };
    // 1 is off, 0 on; any other value leaves the source as the scene made it (heard).
    for (const Case c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true},
                         Case{7, -1, false, false}}) {
        AppFixture app;
        // The settings go in before Boot, because booting is what applies them to the audio
        // sources.
        app.data.SetInt("Music", c.music);
        app.data.SetInt("Sound", c.sound);
        app.Boot();
        RecordingAudioSource* music = app.services.audio.Find(SoundController::kBgSoundPath);
        EXPECT_EQ(music->IsMute(), c.musicMuted) << c.music;
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_TRUE(music->IsLoop());
        EXPECT_EQ(app.services.audio.Find(SoundController::kButtonClickPath)->IsMute(), c.effectsMuted)
            << c.sound;
        // This source stays audible even in the case {0, 1}, where the button click is muted, so
        // the Sound setting must not reach it at boot.
        EXPECT_FALSE(app.services.audio.Find(SoundController::kCashCollectionPath)->IsMute());
    }
}

TEST(InputHub, OverlayTakesOnlyWhatIsOverItUnlessAnAdCoversTheScreen) {
    AppFixture app(true);
    GameScene& game = app.Boot();
    WorldRecorder world;
    game.input->AddWorldInput(&world);
    InputHub& in = app.session->Input();
    app.ads.ShowBanner();
    in.PointerDown(0, {360.0f, 1270.0f});  // on the banner strip
    in.PointerUp(0, {360.0f, 1270.0f});
    EXPECT_TRUE(world.calls.empty());
    // This point lies above the banner, so the same overlay lets the press through to the world.
    in.PointerDown(0, {360.0f, 700.0f});
    in.PointerUp(0, {360.0f, 700.0f});
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down", "up"}));

    world.calls.clear();
    app.ads.ShowRewardedVideo();
    // The same point that reached the world a moment ago is now blocked, because a rewarded video
    // takes the whole screen, scrolling included.
    in.PointerDown(0, {360.0f, 700.0f});
    in.PointerUp(0, {360.0f, 700.0f});
    in.Scroll({360.0f, 700.0f}, {0.0f, 1.0f});
    EXPECT_TRUE(world.calls.empty());
    EXPECT_TRUE(world.pinchScales.empty());
    in.BackKey();  // skips the video
    EXPECT_FALSE(app.ads.Showing());
    // The recorder is a local declared after the app, so it is destroyed first. Removing it here
    // keeps the input system from holding a pointer to a dead object.
    game.input->RemoveWorldInput(&world);
}

TEST(InputHub, APressKeepsItsRouterToTheRelease) {
    AppFixture app(true);
    GameScene& game = app.Boot();
    WorldRecorder world;
    game.input->AddWorldInput(&world);
    InputHub& in = app.session->Input();
    in.PointerDown(3, {360.0f, 700.0f});
    // The router is chosen on the press and kept for that pointer until its release. If it were
    // chosen again for each event, the ad would take the move and the release, and the world would
    // be left with a press that has no end.
    app.ads.ShowRewardedVideo();  // covers the screen mid-press
    in.PointerMove(3, {360.0f, 800.0f});
    in.PointerUp(3, {360.0f, 800.0f});
    // The 100-unit move is enough to start a drag, which ends after the release is reported.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    game.input->RemoveWorldInput(&world);
}

TEST(InputHub, KeepsEveryTreeAndTheCameraAtTheScreenSize) {
    AppFixture app;
    GameScene& game = app.Boot();
    // One call must reach the game UI, the ad overlay and the camera. If one kept its old size,
    // drawing and hit tests would disagree about where things are.
    app.session->Input().SetScreenSize({1080.0f, 1920.0f});
    EXPECT_EQ(game.ui->ScreenSize(), Vec2(1080.0f, 1920.0f));
    EXPECT_EQ(app.ads.Overlay().ScreenSize(), Vec2(1080.0f, 1920.0f));
    EXPECT_EQ(game.mainCamera->viewportSize, Vec2(1080.0f, 1920.0f));
}

}  // namespace
}  // namespace lw::test
