/*
 * Checks the synthesised sounds and the software mixer by reading their float samples directly.
 * The synth tests build sounds at 48,000 samples a second and test their level, length,
 * repeatability and loop join. The mixer tests add named sources, start them with Play and pull
 * frames with Mix, which advances each playing source, so consecutive Mix calls on one mixer
 * continue where the last stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/AudioSynth.h"
#include "app/MixerAudioService.h"

namespace lw::test {
namespace {

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(AudioSynth, EverySoundIsAudibleBoundedAndRepeatable) {
    const AudioSynth synth(48000);
    using Make = std::vector<float> (AudioSynth::*)() const;
    // Each generator is called twice and compared with exact equality, so a sound that drew on
    // changing state, such as an unseeded random source, would fail here.
    for (Make make : {&AudioSynth::Click, &AudioSynth::GrowPop, &AudioSynth::CashJingle,
                      &AudioSynth::IncomeBlip, &AudioSynth::Sparkle, &AudioSynth::MusicLoop}) {
        const std::vector<float> sound = (synth.*make)();
        ASSERT_FALSE(sound.empty());
        EXPECT_GT(Peak(sound), 0.2f);
        EXPECT_LE(Peak(sound), 1.0f);
        EXPECT_EQ(sound, (synth.*make)());
    }
    // Effects are short; the click is the shortest.
    EXPECT_LT(synth.Click().size(), 48000u / 10);
    EXPECT_LT(synth.CashJingle().size(), 48000u);
}

TEST(AudioSynth, TheMusicLoopRunsIntoItsStartWithoutAClick) {
    const AudioSynth synth(48000);
    const std::vector<float> music = synth.MusicLoop();
    // The cast drops any fraction of a sample, so the loop must be cut to whole samples in the
    // same way.
    EXPECT_EQ(music.size(), static_cast<std::size_t>(AudioSynth::MusicSeconds() * 48000.0f));
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < music.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(music[i] - music[i - 1]));
    // The jump from the last sample back to the first is no larger than steps inside the loop.
    EXPECT_LE(std::fabs(music.front() - music.back()), largestStep);
    // Something is sounding at the loop point (the last chord rings into the first bar).
    EXPECT_GT(Peak(std::vector<float>(music.begin(), music.begin() + 2400)), 0.01f);
}

TEST(MixerAudioService, PlaysASoundOnceOnBothChannelsThenStops) {
    MixerAudioService mixer;
    mixer.masterVolume = 1.0f;
    MixerSource* s = mixer.AddSource("a", {0.1f, 0.2f, 0.3f});
    ASSERT_EQ(mixer.Source("a"), s);
    EXPECT_EQ(mixer.Source("b"), nullptr);
    s->Play();
    std::vector<float> out(10);
    mixer.Mix(out.data(), 5);
    // Five frames of two interleaved channels make ten floats: the three samples fill six of them
    // and the two frames past the end must be zeros.
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0, 0, 0, 0}));
    EXPECT_FALSE(s->IsPlaying());
}

TEST(MixerAudioService, LoopsWrapAndMutedSourcesPlayOnSilently) {
    MixerAudioService mixer;
    mixer.masterVolume = 1.0f;
    MixerSource* loop = mixer.AddSource("loop", {0.5f, 0.25f});
    loop->SetLoop(true);
    loop->Play();
    std::vector<float> out(10);
    mixer.Mix(out.data(), 5);
    // Two samples over five frames read positions 0, 1, 0, 1, 0, so the loop wraps twice within
    // one call.
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_TRUE(loop->IsPlaying());

    loop->Stop();
    MixerSource* muted = mixer.AddSource("muted", {0.5f, 0.5f, 0.5f});
    muted->SetMute(true);
    muted->Play();
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(muted->IsPlaying());
    // The first call used two of the three samples; this one uses the last and runs past the end,
    // which stops the source.
    mixer.Mix(out.data(), 2);
    EXPECT_FALSE(muted->IsPlaying());  // ended on time although silent
}

TEST(MixerAudioService, LoudSumsStayWithinFullScaleAndVolumeScales) {
    MixerAudioService mixer;
    mixer.masterVolume = 1.0f;
    // Six sources at 0.9 sum to 5.4, far above full scale, yet the output must stay loud and not
    // exceed 1.
    for (int i = 0; i < 6; ++i) mixer.AddSource("s" + std::to_string(i), std::vector<float>(4, 0.9f))->Play();
    std::vector<float> out(8);
    mixer.Mix(out.data(), 4);
    for (float v : out) {
        EXPECT_LE(v, 1.0f);
        EXPECT_GT(v, 0.95f);
    }
    MixerAudioService quiet;
    quiet.masterVolume = 1.0f;
    MixerSource* s = quiet.AddSource("q", {0.4f});
    s->SetVolume(0.5f);
    s->Play();
    quiet.Mix(out.data(), 1);
    // 0.4 at half volume under a full master is 0.2, so whatever tames loud sums must leave quiet
    // ones unchanged.
    EXPECT_FLOAT_EQ(out[0], 0.2f);
}

}  // namespace
}  // namespace lw::test
