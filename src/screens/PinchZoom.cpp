/*
 * Passes the pinch phases on as start, pinch and end events, with pinching_ holding back updates
 * and ends that no Begin opened.
 */
#include "screens/PinchZoom.h"

namespace lw {

void PinchZoom::OnPinch(const PinchEvent& e) {
    data_.currentPosition1 = e.positions[0];
    data_.currentPosition2 = e.positions[1];
    data_.distance = e.distance;
    data_.touchCount = 2;
    switch (e.phase) {
        case PinchPhase::Begin:
            pinching_ = true;
            // Stays fixed until the next Begin, so listeners can measure from where the pinch
            // started.
            data_.initialPosition1 = e.positions[0];
            data_.initialPosition2 = e.positions[1];
            onPinchStart.Invoke(data_);
            break;
        case PinchPhase::Update:
            if (pinching_) onPinch.Invoke(data_);
            break;
        case PinchPhase::End:
            if (!pinching_) break;
            pinching_ = false;
            // Listeners of the end event see 1 here; the next step sets 2 again.
            data_.touchCount = 1;
            onPinchEnd.Invoke(data_);
            break;
    }
}

}  // namespace lw
