#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MixerSource.h"
#include "platform/services/IAudioService.h"

namespace lw {

// The game's sound sources over a software mixer: the app's audio device asks it for interleaved
// stereo float samples (Mix) on the main thread, so sources need no locking. Without a device the
// app still calls Mix with the frame's length so that sounds end on time. Owned by the app.
class MixerAudioService : public IAudioService {
public:
    IAudioSource* Source(std::string_view name) override;

    MixerSource* AddSource(const std::string& name, std::vector<float> samples);
    // Writes `frames` stereo frames (2 × frames floats) of every playing source, mixed and kept
    // within -1..1.
    void Mix(float* out, int frames);

    float masterVolume = 0.8f;

private:
    std::map<std::string, std::unique_ptr<MixerSource>, std::less<>> sources_;
};

}  // namespace lw
