#pragma once
#include <string>

#include "platform/services/IAudioSource.h"

namespace lw {

// A silent audio source for tests and headless runs. It has no sound length: once played it
// reports playing until Stop() or, for a source that does not loop, FinishSound().
// Owned by RecordingAudioService.
class RecordingAudioSource : public IAudioSource {
public:
    explicit RecordingAudioSource(std::string sourceName) : name(std::move(sourceName)) {}

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return playing; }
    void SetMute(bool mute) override { muted = mute; }
    bool IsMute() const override { return muted; }
    void SetLoop(bool loop) override { looping = loop; }
    bool IsLoop() const override { return looping; }
    void SetVolume(float newVolume) override;
    float Volume() const override { return volume; }

    // The sound reached its end: a non-looping source stops; a looping one plays on.
    void FinishSound();

    const std::string& Name() const { return name; }
    // Play() calls, and how many of them were heard (not muted, volume above 0).
    int playCount = 0;
    int audiblePlayCount = 0;
    int stopCount = 0;

private:
    std::string name;
    bool playing = false;
    bool muted = false;
    bool looping = false;
    float volume = 1.0f;
};

}  // namespace lw
