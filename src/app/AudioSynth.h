#pragma once
#include <vector>

namespace lw {

// Makes the game's sounds in code at start-up, as mono float samples in -1..1 at `sampleRate`:
// a button click, a soft grow pop, a cash jingle, a machine-income blip, a particle sparkle, and a
// calm music loop (four bars of a gentle chord progression whose end runs seamlessly into its
// start). Deterministic: the same rate gives the same samples.
class AudioSynth {
public:
    explicit AudioSynth(int sampleRate = 48000);

    std::vector<float> Click() const;
    std::vector<float> GrowPop() const;
    std::vector<float> CashJingle() const;
    std::vector<float> IncomeBlip() const;
    std::vector<float> Sparkle() const;
    std::vector<float> MusicLoop() const;

    int SampleRate() const { return rate_; }
    // Seconds of the music loop (four bars of four beats at kMusicBpm).
    static constexpr float kMusicBpm = 80.0f;
    static float MusicSeconds() { return 16.0f * 60.0f / kMusicBpm; }

private:
    std::vector<float> Silence(float seconds) const;
    // Adds a note of `freq` Hz starting at `start` s: sine partials with the given weights, an
    // attack and an exponential decay, at `gain`. Samples past the end wrap to the start when
    // `wrap` is set (for the loop).
    void AddNote(std::vector<float>& buffer, float start, float freq, float seconds, float gain, float attack,
                 float decay, const std::vector<float>& partials, bool wrap = false) const;
    static void Normalise(std::vector<float>& buffer, float peak);

    int rate_;
};

}  // namespace lw
