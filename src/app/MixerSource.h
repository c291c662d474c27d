#pragma once
#include <memory>
#include <vector>

#include "platform/services/IAudioSource.h"

namespace lw {

// One sound of the mixer: mono samples it plays from the start on Play(), looping or stopping at
// the end. Muted it plays on silently (and still ends), as the sources of the engine do.
// Owned by MixerAudioService.
class MixerSource : public IAudioSource {
public:
    explicit MixerSource(std::shared_ptr<const std::vector<float>> samples) : samples_(std::move(samples)) {}

    void Play() override;
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void SetMute(bool mute) override { muted_ = mute; }
    bool IsMute() const override { return muted_; }
    void SetLoop(bool loop) override { loop_ = loop; }
    bool IsLoop() const override { return loop_; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }

    // Adds the next `frames` samples, times the volume (nothing when muted), to both channels of
    // the interleaved stereo `out`, and moves on.
    void MixInto(float* out, int frames);

private:
    std::shared_ptr<const std::vector<float>> samples_;
    std::size_t position_ = 0;
    bool playing_ = false;
    bool muted_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace lw
