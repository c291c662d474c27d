/*
 * Builds sounds by starting from a silent buffer of fixed length, adding decaying notes made of
 * sine partials, and scaling the result to a chosen peak. GrowPop writes its samples directly
 * instead, because its pitch changes as it plays. Notes add up in the buffer, so their gains set
 * the balance within a sound, while the peak given to Normalise sets how loud the whole sound is.
 * The music loop also wraps the tails of its notes to the front.
 */
#include "app/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace lw {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A sine table, so that seconds of music take milliseconds to make.
struct SineTable {
    // One extra entry repeats the start of the cycle, so interpolation can read values[i + 1] when
    // i is 4095.
    static constexpr int kSize = 4096;
    std::array<float, kSize + 1> values{};
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }
    // Phase in turns (any value; only the fraction counts).
    float operator()(double turns) const {
        // Subtracting the floor gives a fraction of 0 or more for negative phases as well: -0.25
        // becomes 0.75.
        double f = turns - std::floor(turns);
        double x = f * kSize;
        auto i = static_cast<std::size_t>(x);
        float t = static_cast<float>(x - static_cast<double>(i));
        return values[i] + (values[i + 1] - values[i]) * t;
    }
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Note 69 is 440 Hz and 12 notes make an octave, so note 81 gives 880 Hz.
float Midi(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

}  // namespace

AudioSynth::AudioSynth(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 48000) {}

std::vector<float> AudioSynth::Silence(float seconds) const {
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate_)), 0.0f);
}

void AudioSynth::AddNote(std::vector<float>& buffer, float start, float freq, float seconds, float gain,
                         float attack, float decay, const std::vector<float>& partials, bool wrap) const {
    const auto first = static_cast<long long>(start * static_cast<float>(rate_));
    const auto count = static_cast<long long>(seconds * static_cast<float>(rate_));
    const auto size = static_cast<long long>(buffer.size());
    const SineTable& sine = Sine();
    const double step = static_cast<double>(freq) / static_cast<double>(rate_);  // turns per sample
    // Multiplying by this once per sample brings the level to 1/e, about 0.37, after `decay`
    // seconds. `decay` must be above zero.
    const float fall = std::exp(-1.0f / (decay * static_cast<float>(rate_)));    // decay per sample
    // With no attack the rise is 1 per sample: sample 0 is silent and sample 1 is already at full
    // level.
    const float rise = attack > 0.0f ? 1.0f / (attack * static_cast<float>(rate_)) : 1.0f;
    // At 48000 Hz the fade covers the last 960 samples. The envelope divides the samples left by
    // 960 and caps the result at 1, so a note ends near zero without a click.
    const float fadeFrom =
        static_cast<float>(count) - 0.02f * static_cast<float>(rate_);  // a 20 ms fade at the end
    float level = 1.0f;
    for (long long i = 0; i < count; ++i, level *= fall) {
        long long at = first + i;
        // Without wrap a note is cut at the end of the buffer. With wrap the index goes round, so
        // in a buffer of 100 samples, position 130 lands on 30.
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const float n = static_cast<float>(i);
        const float env = std::min(1.0f, n * rise) * level *
                          std::min(1.0f, (static_cast<float>(count) - n) /
                                             std::max(1.0f, static_cast<float>(count) - fadeFrom));
        float v = 0.0f;
        // Phase is computed from the sample index instead of being summed, so rounding errors do
        // not build up over long notes. Partial p sounds at p + 1 times the base frequency.
        const double phase = step * static_cast<double>(i);
        for (std::size_t p = 0; p < partials.size(); ++p)
            if (partials[p] != 0.0f) v += partials[p] * sine(phase * static_cast<double>(p + 1));
        buffer[static_cast<std::size_t>(at)] += gain * env * v;
    }
}

// Scales by the largest absolute sample, so the loudest one ends at `peak`. A silent buffer is
// left as it is, which avoids dividing by zero.
void AudioSynth::Normalise(std::vector<float>& buffer, float peak) {
    float max = 0.0f;
    for (float v : buffer) max = std::max(max, std::fabs(v));
    if (max <= 0.0f) return;
    for (float& v : buffer) v *= peak / max;
}

std::vector<float> AudioSynth::Click() const {
    auto out = Silence(0.045f);
    AddNote(out, 0.0f, 1900.0f, 0.045f, 0.7f, 0.001f, 0.008f, {1.0f, 0.3f});
    AddNote(out, 0.0f, 420.0f, 0.045f, 0.5f, 0.001f, 0.012f, {1.0f});
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> AudioSynth::GrowPop() const {
    auto out = Silence(0.12f);
    // A rising pop: the pitch sweeps up from 300 Hz to 700 Hz.
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate_);
        const float f = 300.0f + 400.0f * std::min(1.0f, t / 0.08f);
        // The frequency changes with each sample, so the phase has to be accumulated; multiplying
        // the current frequency by the time would give the wrong pitch during the sweep.
        phase += f / static_cast<double>(rate_);
        out[i] = Sine()(phase) * std::min(1.0f, t / 0.005f) * std::exp(-t / 0.035f);
    }
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> AudioSynth::CashJingle() const {
    auto out = Silence(0.75f);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Notes start 0.07 s apart and are shortened by the same amount, so they end together with the
    // buffer: the last starts at 0.21 s and lasts 0.54 s. It is also the loudest.
    for (int i = 0; i < 4; ++i)
        AddNote(out, 0.07f * static_cast<float>(i), Midi(notes[i]), 0.75f - 0.07f * static_cast<float>(i),
                i == 3 ? 0.9f : 0.6f, 0.002f, 0.16f, {1.0f, 0.35f, 0.12f});
    Normalise(out, 0.55f);
    return out;
}

std::vector<float> AudioSynth::IncomeBlip() const {
    auto out = Silence(0.22f);
    AddNote(out, 0.0f, 880.0f, 0.1f, 0.7f, 0.002f, 0.05f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f});
    AddNote(out, 0.08f, 1320.0f, 0.14f, 0.7f, 0.002f, 0.06f, {1.0f, 0.0f, 0.3f, 0.0f, 0.15f});
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> AudioSynth::Sparkle() const {
    auto out = Silence(0.8f);
    std::uint32_t seed = 0x5eed1234u;
    auto next = [&seed] {
        // A linear congruential step that relies on unsigned wrap-around. The top 24 bits fit a
        // float exactly, so the result is at least 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // The latest possible start is about 0.48 s, so a 0.25 s note still fits in the 0.8 s buffer.
    // Pitches run from note 88 to 103. The order of the draws (start, pitch, gain) is part of the
    // sound: changing it changes the samples.
    for (int i = 0; i < 14; ++i) {
        const float start = 0.5f * static_cast<float>(i) / 14.0f + 0.02f * next();
        const float freq = Midi(88 + static_cast<int>(next() * 16.0f));
        AddNote(out, start, freq, 0.25f, 0.35f + 0.3f * next(), 0.001f, 0.06f, {1.0f, 0.2f});
    }
    Normalise(out, 0.45f);
    return out;
}

std::vector<float> AudioSynth::MusicLoop() const {
    // At 80 beats a minute a beat is 0.75 s, a bar 3 s and the loop 12 s.
    const float beat = 60.0f / kMusicBpm;
    const float bar = 4.0f * beat;
    auto out = Silence(MusicSeconds());
    // Cmaj7 - Am7 - Fmaj7 - G6, as MIDI notes (bass, then the pad voicing).
    const int chords[4][5] = {
        {48, 60, 64, 67, 71}, {45, 60, 64, 67, 69}, {41, 60, 64, 65, 69}, {43, 59, 62, 67, 64}};
    for (int b = 0; b < 4; ++b) {
        const float at = static_cast<float>(b) * bar;
        // The pad rings past the bar line; the last bar's tail wraps into the start of the loop.
        AddNote(out, at, Midi(chords[b][0]), bar + 0.6f, 0.22f, 0.05f, 2.5f, {1.0f, 0.25f}, true);
        for (int v = 1; v < 5; ++v)
            AddNote(out, at, Midi(chords[b][v]), bar + 0.8f, 0.08f, 0.6f, 3.0f, {1.0f, 0.12f, 0.05f}, true);
        // A soft plucked arpeggio on the eighth notes, an octave up.
        const int order[8] = {1, 2, 3, 4, 3, 2, 4, 3};
        // Steps are 0.375 s apart and each note lasts 0.9 s, so neighbours overlap. The order uses
        // indexes 1 to 4 and so leaves out the bass at index 0.
        for (int e = 0; e < 8; ++e)
            AddNote(out, at + static_cast<float>(e) * beat * 0.5f, Midi(chords[b][order[e]] + 12), 0.9f,
                    0.07f, 0.004f, 0.28f, {1.0f, 0.4f, 0.1f}, true);
    }
    Normalise(out, 0.35f);
    return out;
}

}  // namespace lw
