/*
 * Keeps sound sources by name and sums them into one stereo block, which is then scaled and
 * limited.
 */
#include "app/MixerAudioService.h"

#include <algorithm>
#include <cmath>

namespace lw {

IAudioSource* MixerAudioService::Source(std::string_view name) {
    auto it = sources_.find(name);
    return it == sources_.end() ? nullptr : it->second.get();
}

MixerSource* MixerAudioService::AddSource(const std::string& name, std::vector<float> samples) {
    auto& slot = sources_[name];
    // Reusing a name destroys its former source, so pointers handed out for it earlier become
    // invalid.
    slot = std::make_unique<MixerSource>(std::make_shared<const std::vector<float>>(std::move(samples)));
    return slot.get();
}

void MixerAudioService::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (auto& [name, source] : sources_) source->MixInto(out, frames);
    for (int i = 0; i < 2 * frames; ++i) {
        // A soft limit: quiet sums pass unchanged, loud ones bend towards ±1 instead of clipping.
        const float v = out[i] * masterVolume;
        // A sum of 1.5 at master volume 0.8 gives 1.2, which bends to 0.8 + 0.2 × tanh(2), about
        // 0.99.
        out[i] =
            std::fabs(v) < 0.8f ? v : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(v) - 0.8f) / 0.2f), v);
    }
}

}  // namespace lw
