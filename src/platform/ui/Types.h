#pragma once
#include <array>
#include <cmath>

#include "platform/base/Math.h"

// Shared types of the UI model.
//
// Two coordinate frames meet here:
//  - Screen space: pixels, origin at the top-left corner of the window, x to the right, y DOWN.
//    Computed rects, hit tests and every pointer position use it.
//  - Layout space: the anchors, pivot and anchoredPosition of a widget follow the phone engine's
//    rect-transform convention, measured with y UP: anchor (0, 0) is the parent's bottom-left corner,
//    pivot (0, 1) the widget's top-left corner, and a positive anchoredPosition.y moves a widget up
//    the screen. Layout units are canvas units (reference-resolution pixels); the UIRoot's scale
//    factor turns them into screen pixels.

namespace lw {

// An axis-aligned rectangle in screen pixels (or in a widget's local units): (x, y) is the top-left
// corner, y grows downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Left() const { return x; }
    float Top() const { return y; }
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    // Edges count as inside (left/top and right/bottom alike), so a point on a shared edge hits both.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// A 2D affine map p' = M·p + t (column-major 2x2 part). Widgets map their local, pivot-centred,
// y-down units to screen pixels with one of these.
struct Affine2 {
    float a = 1.0f, b = 0.0f;  // first column
    float c = 0.0f, d = 1.0f;  // second column
    float tx = 0.0f, ty = 0.0f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The map of doing `rhs` first and then this.
    Affine2 operator*(const Affine2& rhs) const {
        Affine2 r;
        r.a = a * rhs.a + c * rhs.b;
        r.b = b * rhs.a + d * rhs.b;
        r.c = a * rhs.c + c * rhs.d;
        r.d = b * rhs.c + d * rhs.d;
        r.tx = a * rhs.tx + c * rhs.ty + tx;
        r.ty = b * rhs.tx + d * rhs.ty + ty;
        return r;
    }
    float Determinant() const { return a * d - b * c; }
    // Inverse map; a degenerate map (a scale of 0) has none and returns false.
    bool Inverse(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    static Affine2 Translate(Vec2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Counter-clockwise as seen on screen (screen y points down).
    static Affine2 RotateDegrees(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0.0f, 0.0f};
    }
};

// How an Image shows a partial fillAmount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal uses Left/Right, Vertical uses Bottom/Top, Radial360 starts at any
// of the four (the angle sweeps clockwise unless Image::fillClockwise is false).
enum class FillOrigin { Left, Right, Bottom, Top };

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Direction in which a Slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// Automatic placement of a widget's active children (see Widget::childLayout).
enum class LayoutAxis { None, Vertical, Horizontal };

// One pointer (finger or mouse button) event as the router hands it to widgets and to the world.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0.0f, 0.0f};       // screen pixels, y down
    Vec2 pressPosition{0.0f, 0.0f};  // where this pointer went down
    Vec2 delta{0.0f, 0.0f};          // movement since this pointer's previous event
    bool dragging = false;           // moved beyond the drag threshold since it went down
    int activePointers = 0;          // pointers down at the time of the event, this one included
};

enum class PinchPhase { Begin, Update, End };

// A two-finger pinch. Pinches made from two touching pointers carry their real positions and
// distances; a wheel notch or a trackpad gesture is turned into a Begin/Update/End triple over a
// nominal finger distance so that `previousDistance - distance` has the same meaning for both.
struct PinchEvent {
    PinchPhase phase = PinchPhase::Begin;
    Vec2 centre{0.0f, 0.0f};  // screen pixels, y down
    float scaleDelta = 1.0f;  // distance / previousDistance; above 1 means the fingers spread (zoom in)
    float distance = 0.0f;    // pixels between the two fingers now
    float previousDistance = 0.0f;
    std::array<Vec2, 2> positions{};  // the two fingers (both at `centre` for a synthetic pinch)
    int touchCount = 0;               // touching pointers: 2 for a real pinch, 0 for a synthetic one
};

}  // namespace lw
