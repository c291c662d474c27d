/*
 * Forwards each static tap to the service of the registered manager, after checking the flag and
 * both pointers.
 */
#include "services/HapticTouchManager.h"

#include "platform/services/IHapticService.h"

namespace lw {

HapticTouchManager* HapticTouchManager::Instance = nullptr;

HapticTouchManager::HapticTouchManager(IHapticService* haptics) : service(haptics) { Instance = this; }

HapticTouchManager::~HapticTouchManager() {
    // A newer manager may have replaced this one as Instance; its registration must survive this
    // destructor.
    if (Instance == this) Instance = nullptr;
}

void HapticTouchManager::MediumHapticTouch() {
    if (isHpaticEnable && Instance && Instance->service) Instance->service->MediumImpact();
}

void HapticTouchManager::LightHapticTouch() {
    if (isHpaticEnable && Instance && Instance->service) Instance->service->LightImpact();
}

}  // namespace lw
