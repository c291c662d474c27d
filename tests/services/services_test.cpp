/*
 * Checks analytics event ids, haptic taps, sound muting and tweened UI effects. Tests that depend
 * on saved data boot a whole headless game, while the others build one class over a recording fake
 * or a bare runtime. Analytics and haptics are called through static functions, so what they do
 * depends on the game or manager that exists at that moment. The effects advance only when the
 * runtime is ticked, so their timing is checked by counting frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/base/Runtime.h"
#include "platform/services/RecordingAudioService.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/ui/Image.h"
#include "services/AnalyticsEvents.h"
#include "services/EffectsUtil.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;

TEST(AnalyticsEvents, IdsUseTheLastNonEmptyPart) {
    // Parts after the last non-empty one are dropped, while empty parts before it keep their
    // colons. With "a" first and "4" fourth, the two empty parts between them give "a:::4"; with
    // only "x" second, the id is "prestige_1::x".
    const struct {
        int index;
        const char *p1, *p2, *p3, *p4, *id;
    } cases[] = {
        {0, "a", "", "", "4", "prestige_0:a:::4"},
        {0, "", "", "", "", "prestige_0"},
        {2, "", "", "", "", "prestige_2"},
        {0, "new_order", "accept", "3", "", "prestige_0:new_order:accept:3"},
        {1, "", "x", "", "", "prestige_1::x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsEvents::EventId(c.index, c.p1, c.p2, c.p3, c.p4), c.id) << c.id;
}

TEST(AnalyticsEvents, SentEventsCarryTheCurrentPrestigeAndRvCount) {
    GameFixture f;
    f.Boot();
    // Booting sends events of its own, which would break the exact list comparison below.
    f.services.analytics.designEvents.clear();
    f.Db().prestigeData.index = 2;
    // The first argument does not appear in the expected id. The prefix comes from the prestige
    // index set just above.
    AnalyticsEvents::SendDesignEvent("ignored", "vip", "accept", "5");
    AnalyticsEvents::RVWatch();
    AnalyticsEvents::SendTutorialEvent(7);
    const std::vector<std::string> expected = {"prestige_2:vip:accept:5", "prestige_2:rv_watched:1",
                                               "prestige_2:ftue:tutorial_7"};
    EXPECT_EQ(f.services.analytics.designEvents, expected);
    EXPECT_EQ(f.Data().rvWatchCount, 1);
}

TEST(AnalyticsEvents, FirstOpenIsSentOncePerInstallation) {
    GameFixture f;
    f.Boot();
    // The restart keeps both the store and the analytics recorder, so the list covers two boots.
    // Only the bare id "prestige_0" is counted, not longer ids that begin with it.
    f.Restart();
    int firstOpens = 0;
    for (const auto& e : f.services.analytics.designEvents) firstOpens += e == "prestige_0" ? 1 : 0;
    EXPECT_EQ(firstOpens, 1);
}

TEST(HapticTouchManager, TapsOnlyWhileEnabled) {
    RecordingHaptics haptics;
    // Called before this test has created a manager: it must do no harm, and it leaves nothing in
    // the recorder.
    HapticTouchManager::MediumHapticTouch();
    HapticTouchManager manager(&haptics);
    // The flag is static and outlives the manager, so the test sets it explicitly instead of
    // relying on its current value.
    HapticTouchManager::isHpaticEnable = false;
    HapticTouchManager::MediumHapticTouch();
    HapticTouchManager::LightHapticTouch();
    EXPECT_TRUE(haptics.taps.empty());
    HapticTouchManager::isHpaticEnable = true;
    HapticTouchManager::MediumHapticTouch();
    HapticTouchManager::LightHapticTouch();
    EXPECT_EQ(haptics.taps, (std::vector<HapticKind>{HapticKind::Medium, HapticKind::Light}));
}

TEST(SoundController, MuteGroupsAndAbsentSources) {
    RecordingAudioService audio;
    // Only these four sources exist. A sound without a source is left as a null pointer, which
    // PlaySound and StopSound have to accept.
    for (const char* p : {SoundController::kBgSoundPath, SoundController::kButtonClickPath,
                          SoundController::kParticlesPath, SoundController::kCashCollectionPath})
        audio.AddSource(p);
    SoundController sound(audio);
    EXPECT_EQ(sound.GrowClick, nullptr);
    SoundController::PlaySound(sound.GrowClick);  // absent: skipped
    SoundController::StopSound(sound.machineIncomeUpdate);

    // True means muted. The effects group covers the button and particle sounds but neither cash
    // collection nor music.
    sound.SFXSound(true);
    EXPECT_TRUE(sound.ButtonClick->IsMute());
    EXPECT_TRUE(sound.ParticlesSound->IsMute());
    EXPECT_FALSE(sound.cashCollectionSound->IsMute());
    EXPECT_FALSE(sound.BgPlay->IsMute());
    sound.BGSound(true);
    EXPECT_TRUE(sound.BgPlay->IsMute());
    // Unmuting the effects must leave the music muted, as the two groups are independent.
    sound.SFXSound(false);
    EXPECT_FALSE(sound.ButtonClick->IsMute());
    EXPECT_TRUE(sound.BgPlay->IsMute());
}

TEST(EffectsUtil, ButtonEffectJumpsAndEasesBackBeforeTheAction) {
    Runtime rt;
    EffectsUtil fx(rt.tweens);
    Image button("button");
    // The starting size has no effect in this form: from 0.7 the button jumps straight to 1.1 and
    // settles at 1.0, not back at 0.7.
    button.SetScale(0.7f);
    int done = 0;
    fx.ButtonClickEffect(button, [&] { ++done; });
    EXPECT_FLOAT_EQ(button.localScale.x, 1.1f);
    // After 11 frames, about 0.18 s, the action must not have run; after 13, about 0.22 s, it must
    // have run once.
    for (int i = 0; i < 11; ++i) rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 2; ++i) rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(button.localScale.x, 1.0f);

    // The factor form scales from the current size and returns to it.
    button.SetScale(2.0f);
    // From 2.0 the factor 1.5 gives 3.0 at once, and the button ends at 2.0 again. The counter is
    // shared with the first effect, hence 2.
    fx.ButtonClickEffect(button, 1.5f, [&] { ++done; });
    EXPECT_FLOAT_EQ(button.localScale.x, 3.0f);
    for (int i = 0; i < 13; ++i) rt.Tick(1.0f / 60.0f);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(button.localScale.x, 2.0f);
}

TEST(EffectsUtil, SplashFadesAfterADelay) {
    Runtime rt;
    EffectsUtil fx(rt.tweens);
    Image splash("splash");
    bool done = false;
    fx.SplashEffect(splash, [&] { done = true; });
    for (int i = 0; i < 12; ++i) rt.Tick(1.0f / 60.0f);  // 0.2 s
    EXPECT_FLOAT_EQ(splash.color.a, 1.0f);
    // 42 frames in all, or 0.7 s, which falls partway through the fade.
    for (int i = 0; i < 30; ++i) rt.Tick(1.0f / 60.0f);
    EXPECT_GT(splash.color.a, 0.0f);
    EXPECT_LT(splash.color.a, 1.0f);
    // 73 frames in all, about 1.22 s, by which time the fade and its callback must be finished.
    for (int i = 0; i < 31; ++i) rt.Tick(1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(splash.color.a, 0.0f);
}

}  // namespace
}  // namespace lw
