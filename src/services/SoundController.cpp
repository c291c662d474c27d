/*
 * Fetches the sources once, in the constructor, and publishes the instance when they are all set.
 * Playing and stopping are static and take a source that callers read from that instance, while
 * muting works on the members and so needs the object.
 */
#include "services/SoundController.h"

#include "platform/services/IAudioService.h"
#include "platform/services/IAudioSource.h"

namespace lw {

SoundController* SoundController::Instance = nullptr;

SoundController::SoundController(IAudioService& audio)
    : BgPlay(audio.Source(kBgSoundPath)),
      ButtonClick(audio.Source(kButtonClickPath)),
      GrowClick(audio.Source(kGrowClickPath)),
      ParticlesSound(audio.Source(kParticlesPath)),
      machineIncomeUpdate(audio.Source(kMachineIncomePath)),
      cashCollectionSound(audio.Source(kCashCollectionPath)),
      purchaseSound(audio.Source(kPurchasePath)) {
    Instance = this;
}

SoundController::~SoundController() {
    // Only the registered controller clears the pointer, so destroying an older one does not
    // unregister its successor.
    if (Instance == this) Instance = nullptr;
}

void SoundController::PlaySound(IAudioSource* source) {
    if (source) source->Play();
}

void SoundController::StopSound(IAudioSource* source) {
    if (source) source->Stop();
}

void SoundController::BGSound(bool mute) {
    if (BgPlay) BgPlay->SetMute(mute);
}

void SoundController::SFXSound(bool mute) {
    for (IAudioSource* s : {ButtonClick, GrowClick, ParticlesSound, machineIncomeUpdate, purchaseSound})
        if (s) s->SetMute(mute);
}

}  // namespace lw
