/*
 * Fills a mixer with named sounds once, then moves its stereo float output into SDL's queue each
 * time Pump is called. The sources are added before the device is opened, so the mixer is complete
 * whether or not that works. Pump has to be called steadily, since the queue is filled only a
 * fraction of a second ahead and runs dry when calls stop.
 */
#include "app/window/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "app/AudioSynth.h"
#include "app/WavReader.h"
#include "content/AssetPaths.h"
#include "platform/base/Log.h"
#include "services/SoundController.h"

namespace lw {
namespace {

// The recorded purchase bell (assets/sounds, scripts/build-sounds.sh); the synthesised pop when the
// file cannot be read, so the game never goes without it.
std::vector<float> PurchaseSound(const AudioSynth& synth) {
    try {
        return WavReader::Read(FindAssetsDir() / "sounds" / "purchase.wav", SdlAudioDevice::kRate);
    } catch (const std::exception& e) {
        Log::Error("Audio: {}; the purchase sound is synthesised", e.what());
        return synth.GrowPop();
    }
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    const AudioSynth synth(kRate);
    mixer_.AddSource(SoundController::kBgSoundPath, synth.MusicLoop())->SetVolume(0.7f);
    mixer_.AddSource(SoundController::kButtonClickPath, synth.Click());
    mixer_.AddSource(SoundController::kGrowClickPath, synth.GrowPop());
    mixer_.AddSource(SoundController::kParticlesPath, synth.Sparkle());
    mixer_.AddSource(SoundController::kMachineIncomePath, synth.IncomeBlip());
    mixer_.AddSource(SoundController::kCashCollectionPath, synth.CashJingle());
    mixer_.AddSource(SoundController::kPurchasePath, PurchaseSound(synth));
    // The puzzle's sounds (the controller's source names), made of the same few synthesised ones.
    mixer_.AddSource("QivoGame/CardClick", synth.Click());
    mixer_.AddSource("QivoGame/BtnClick", synth.Click());
    mixer_.AddSource("QivoGame/CardCollect", synth.Sparkle());
    mixer_.AddSource("QivoGame/SpecialCardMoved", synth.Sparkle());
    mixer_.AddSource("QivoGame/PowerUsed", synth.GrowPop());
    mixer_.AddSource("QivoGame/Win", synth.CashJingle());
    mixer_.AddSource("QivoGame/Fail", synth.IncomeBlip());
    if (!Open()) Log::Info("Audio: no audio device; the game runs silent");
}

SdlAudioDevice::~SdlAudioDevice() {
    // The device is closed before its subsystem goes; the quit pairs with the last
    // SDL_InitSubSystem in Open.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // 1024 frames at 48000 Hz are about 21 ms, well below the 80 ms that Pump keeps queued.
    want.samples = 1024;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) {
            // No sound card: SDL's dummy driver keeps the same code path running.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            // SDL reads this hint when the audio subsystem starts, so the first attempt's
            // subsystem is shut down before it is set.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("Audio: {}", SDL_GetError());
            continue;
        }
        SDL_AudioSpec have{};
        // The last 0 allows no changes to the format: SDL converts for the hardware, and the mixer
        // can go on writing stereo floats at kRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ != 0) {
            Log::Info("Audio: {} at {} Hz", SDL_GetCurrentAudioDriver(), have.freq);
            // SDL opens a device paused; without this call the queue would never drain.
            SDL_PauseAudioDevice(device_, 0);
            return true;
        }
        Log::Info("Audio: cannot open a device with driver {}: {}",
                  SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none", SDL_GetError());
    }
    return false;
}

void SdlAudioDevice::Pump(float frameSeconds) {
    int frames = 0;
    if (device_) {
        // One frame is two floats, 8 bytes. The target is 0.08 s * 48000 = 3840 frames, so with
        // 8000 bytes queued, which is 1000 frames, another 2840 are mixed.
        const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
        frames = std::max(0, static_cast<int>(kQueueSeconds * kRate) - queued);
    } else {
        // The cap bounds the work after a stall: a frame of 2 seconds counts as 0.25, or 12000
        // frames.
        frames = static_cast<int>(std::min(frameSeconds, 0.25f) * kRate);
    }
    if (frames <= 0) return;
    scratch_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Mix(scratch_.data(), frames);
    if (device_)
        SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(scratch_.size() * sizeof(float)));
}

}  // namespace lw
