#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/IWorldInput.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace lw {

// Routes raw input (from the app's window, from scripted input, or from tests) to the UI tree and
// the world. Positions are screen pixels, y down.
//
// Pointers. A pointer that goes down over a raycast-target widget belongs to the UI until it is
// released: the press goes to the nearest widget, from the topmost hit one up through its
// ancestors, that handles presses (a button, a slider); once the pointer has moved beyond the drag
// threshold from where it went down, the drag goes to the nearest such widget that handles drags
// (a scroll view, a slider), and if that is not the pressed widget the press is lost (the pressed
// widget gets its release, no click). Any hit widget blocks the world, a plain panel too. A pointer
// that goes down over no widget, or while the root's widget input is off, belongs to the world
// handlers (IWorldInput), all of them in registration order, until it is released. World input can
// be switched off on its own; pointers that went down while it was off are ignored to their release.
//
// Pinches. Two world pointers down at once make a pinch (Begin when the second goes down, Update on
// every move, End when one lifts). Pinch(centre, scale) from a trackpad and wheel notches outside
// any scrollable widget make a synthetic one. A wheel over a scroll view scrolls it; over any other
// widget it is swallowed.
//
// The back key goes to the open screens' OnBack(), topmost first, until one handles it; if none
// does, to the fallback handler. It is ignored while the root's widget input is off.
//
// Widgets destroyed while they hold a pointer are dropped safely. The root is laid out before each
// event and flushed of destroyed widgets after it. Owned by the game; holds the root, the world
// handlers and the widgets it tracks by non-owning pointers (remove a world handler before deleting
// it).
class InputRouter {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;     // pixels
    static constexpr float kSyntheticPinchDistance = 200.0f;  // pixels between the imagined fingers
    static constexpr float kWheelPinchScale = 1.1f;           // pinch scale of one wheel notch

    explicit InputRouter(UIRoot& root);

    void AddWorldInput(IWorldInput* handler);
    void RemoveWorldInput(IWorldInput* handler);
    void SetWorldInputEnabled(bool on) { worldEnabled = on; }
    bool IsWorldInputEnabled() const { return worldEnabled; }
    void SetBackFallback(std::function<void()> handler) { backFallback = std::move(handler); }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    // Ends every pointer as if released where it last was (focus loss, window leave).
    void CancelAllPointers();

    // A trackpad pinch step: scale > 1 spreads (zoom in). Goes to the world unless over a widget.
    void Pinch(Vec2 centre, float scale);
    // Wheel notches at a position (y > 0: away from the user).
    void Scroll(Vec2 position, Vec2 notches);
    // Returns true when a screen or the fallback handled the key.
    bool BackKey();

    // True when a raycast-target widget is under the point (whether widget input is on or not).
    bool IsPointerOverWidget(Vec2 position);
    // The topmost active raycast-target widget under the point, or null. Lays out the root first.
    Widget* WidgetAt(Vec2 position);
    int ActivePointerCount() const { return static_cast<int>(pointers.size()); }

private:
    struct Tracked {
        Widget* widget = nullptr;
        std::weak_ptr<const void> life;
        Widget* Get() const { return life.expired() ? nullptr : widget; }
        void Set(Widget* w) {
            widget = w;
            life = w ? w->LifeToken() : std::weak_ptr<const void>();
        }
    };
    struct Pointer {
        Vec2 position{0.0f, 0.0f};
        Vec2 pressPosition{0.0f, 0.0f};
        bool dragging = false;
        bool toWorld = false;  // the world owns it (else the UI, or nobody when ignored)
        bool ignored = false;
        Tracked hit;    // the widget first hit
        Tracked press;  // the press handler holding the press
        Tracked drag;   // the drag handler, once dragging
    };

    Widget* HitTest(Widget* w, Vec2 p);
    PointerEvent MakeEvent(int id, const Pointer& ptr, Vec2 delta) const;
    void ReleasePress(Pointer& ptr, const PointerEvent& e, bool allowClick);
    void EmitWorldPinch(PinchPhase phase);
    void EmitSyntheticPinch(Vec2 centre, float scale);
    std::vector<int> WorldPointerIds() const;
    template <class F>
    void ForEachWorld(F&& f);

    UIRoot& root;
    std::vector<IWorldInput*> world;
    std::function<void()> backFallback;
    float dragThreshold = kDefaultDragThreshold;
    bool worldEnabled = true;
    std::map<int, Pointer> pointers;
    bool pinching = false;
    std::array<int, 2> pinchIds{};
    float pinchLastDistance = 0.0f;
};

}  // namespace lw
