/*
 * Plays one mono buffer by moving a read position that carries over from one mix block to the
 * next.
 */
#include "app/MixerSource.h"

#include <algorithm>

namespace lw {

void MixerSource::Play() {
    position_ = 0;
    // An empty buffer never starts, so the wrap to 0 in MixInto always has a sample to read.
    playing_ = samples_ && !samples_->empty();
}

void MixerSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void MixerSource::MixInto(float* out, int frames) {
    const std::vector<float>& s = *samples_;
    const float gain = muted_ ? 0.0f : volume_;
    for (int i = 0; i < frames && playing_; ++i) {
        if (position_ >= s.size()) {
            if (!loop_) {
                playing_ = false;
                break;
            }
            position_ = 0;
        }
        const float v = s[position_++] * gain;
        out[2 * i] += v;
        out[2 * i + 1] += v;
    }
    // A sound whose last sample fills the block's end stops now, not one block later.
    if (playing_ && !loop_ && position_ >= s.size()) playing_ = false;
}

}  // namespace lw
