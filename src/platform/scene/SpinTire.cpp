/*
 * Keeps no state: a call is passed to the listed wheels in order, and each wheel's own tween holds
 * its progress.
 */
#include "platform/scene/SpinTire.h"

#include "platform/scene/TireRotate.h"

namespace lw {

void SpinTire::StartRotate(const std::vector<TireRotate*>& tires) {
    for (TireRotate* tire : tires)
        if (tire) tire->StartRotate();
}

void SpinTire::StopRotate(const std::vector<TireRotate*>& tires) {
    for (TireRotate* tire : tires)
        if (tire) tire->StopRotate();
}

}  // namespace lw
