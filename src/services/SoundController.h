#pragma once

namespace lw {

class IAudioService;
class IAudioSource;

// The game's sound sources, looked up by their scene paths when the controller is made; a source
// that is not there stays null and play and stop skip it. The single instance is held in
// `Instance`. Owned by the scene.
class SoundController {
public:
    explicit SoundController(IAudioService& audio);
    ~SoundController();
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;

    static SoundController* Instance;

    static constexpr const char* kBgSoundPath = "SoundController/BGSound";
    static constexpr const char* kButtonClickPath = "SoundController/ButtonClick";
    static constexpr const char* kGrowClickPath = "SoundController/GrowClick";
    static constexpr const char* kParticlesPath = "SoundController/Particles";
    static constexpr const char* kMachineIncomePath = "SoundController/MachineInComeUpdate";
    static constexpr const char* kCashCollectionPath = "SoundController/CashCollection";
    // A purchase (any spending of money, business coins or gems): a short bell.
    static constexpr const char* kPurchasePath = "SoundController/Purchase";

    IAudioSource* BgPlay = nullptr;
    IAudioSource* ButtonClick = nullptr;
    IAudioSource* GrowClick = nullptr;
    IAudioSource* ParticlesSound = nullptr;
    IAudioSource* machineIncomeUpdate = nullptr;
    IAudioSource* cashCollectionSound = nullptr;
    IAudioSource* purchaseSound = nullptr;

    static void PlaySound(IAudioSource* source);
    static void StopSound(IAudioSource* source);
    // Mutes or unmutes the music.
    void BGSound(bool mute);
    // Mutes or unmutes the effects: the click, grow, particle, machine-income and purchase sources
    // (not the cash-collection sound, not the music).
    void SFXSound(bool mute);
};

}  // namespace lw
