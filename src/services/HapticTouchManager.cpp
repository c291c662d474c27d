/*
 * Reads the flag and the service pointer at each tap, so a change to either counts from the next
 * one.
 */
#include "services/HapticTouchManager.h"

#include "platform/services/IHapticService.h"

namespace lw {

void HapticTouchManager::MediumHapticTouch() {
    if (isHpaticEnable && service) service->MediumImpact();
}

void HapticTouchManager::LightHapticTouch() {
    if (isHpaticEnable && service) service->LightImpact();
}

}  // namespace lw
