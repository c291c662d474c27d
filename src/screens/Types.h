#pragma once
// Types shared by the camera, its two input components and the world tap targets.
#include <array>

#include "managers/Types.h"  // ManagerType, the panel kind a manager figure opens
#include "platform/base/Math.h"
#include "platform/ui/Types.h"

namespace lw {

// The axis along which a one-finger drag has moved furthest from where it started.
enum class MoveAxis { Horizontal, Vertical };

// Where a drag is heading as the player sees it (Up is towards the top of the screen).
enum class MoveDirection { Up, Down, Left, Right };

// What the drag input passes with its start, move and end events. Positions are window pixels,
// y down, as the input router reports them.
struct PanZoomData {
    Vec2 initialPosition1{0.0f, 0.0f};  // the primary finger where the drag started
    Vec2 currentPosition1{0.0f, 0.0f};  // and where it is now
    MoveAxis moveAxis = MoveAxis::Horizontal;
    MoveDirection direction = MoveDirection::Right;
    // -1 towards smaller engine coordinates (left, down the screen), +1 otherwise.
    int sign = 1;
    PointerEvent pointerEvent;
};

// What the pinch input passes with its start, pinch and end events. `distance` is the screen
// distance between the two fingers in pixels; a wheel notch or a trackpad pinch arrives with a
// nominal distance (see PinchEvent), so the camera reads this field rather than the positions.
struct PinchZoomData {
    Vec2 initialPosition1{0.0f, 0.0f};
    Vec2 initialPosition2{0.0f, 0.0f};
    Vec2 currentPosition1{0.0f, 0.0f};
    Vec2 currentPosition2{0.0f, 0.0f};
    float distance = 0.0f;
    // Fingers taking part: 2 for a pinch, whether real or made from a wheel or trackpad gesture.
    int touchCount = 0;
};

}  // namespace lw
