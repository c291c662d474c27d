#pragma once
#include <cstdint>
#include <vector>

#include "app/MixerAudioService.h"

namespace lw {

// The game's sounds on SDL's audio device: makes the sources of the sound controller at start-up
// (synthesised, and the recorded purchase bell of assets/sounds) and feeds the mixer's output to the device
// from the main thread (SDL_QueueAudio, a little ahead of the frame). When the real device cannot be opened
// (no sound card) SDL's "dummy" driver is tried; when that fails too the game runs silent. Audio failure is
// never fatal. Owned by the window app; Service() is what the game scene is given.
class SdlAudioDevice {
public:
    static constexpr int kRate = 48000;
    static constexpr float kQueueSeconds = 0.08f;

    SdlAudioDevice();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Tops the device's queue up; without a device, plays `frameSeconds` into nowhere so that
    // sounds still end on time.
    void Pump(float frameSeconds);

    MixerAudioService& Service() { return mixer_; }
    bool HasDevice() const { return device_ != 0; }

private:
    bool Open();

    MixerAudioService mixer_;
    std::uint32_t device_ = 0;
    std::vector<float> scratch_;
};

}  // namespace lw
