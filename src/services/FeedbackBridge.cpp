/*
 * Forwards each request to the sound controller or the haptic manager and holds no state. The
 * sound calls test the controller's instance first because they read the source pointer from it; a
 * source that is null is skipped further down, in PlaySound and StopSound. The haptic call needs
 * no test here, as the manager makes its own.
 */
#include "services/FeedbackBridge.h"

#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

void FeedbackBridge::PlayCashCollection() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->cashCollectionSound);
}

void FeedbackBridge::StopCashCollection() {
    if (SoundController::Instance) SoundController::StopSound(SoundController::Instance->cashCollectionSound);
}

void FeedbackBridge::PlayParticleSound() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ParticlesSound);
}

void FeedbackBridge::PlayPurchase() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->purchaseSound);
}

void FeedbackBridge::LightHaptic() { HapticTouchManager::LightHapticTouch(); }

void FeedbackBridge::StopBackgroundMusic() {
    if (SoundController::Instance) SoundController::StopSound(SoundController::Instance->BgPlay);
}

void FeedbackBridge::PlayBackgroundMusic() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->BgPlay);
}

}  // namespace lw
