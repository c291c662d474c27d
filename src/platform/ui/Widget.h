#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Types.h"

namespace lw {

// A node of the UI tree: a named rectangle laid out against its parent in the style of a rect
// transform, with children that it owns. Widget itself draws nothing; Panel, Image, Text, Button,
// ScrollView and Slider are the kinds the renderer draws. Children are drawn after their parent and
// in child order, so the last child is on top, and the same order decides hit tests.
//
// Layout fields (see Types.h for the two frames): anchorMin/anchorMax are fractions of the parent's
// rect, measured from its bottom-left corner; pivot is a fraction of this widget's rect, also from its
// bottom-left; anchoredPosition is the pivot's offset, in canvas units with y up, from the point of
// the anchor rect that the pivot fraction names; sizeDelta is added to the anchor rect's size. Local
// scale and rotation (degrees, counter-clockwise on screen) apply around the pivot and to children.
// Layout results (ScreenRect(), ScreenCorners(), hit tests) are valid after the last Layout pass
// (UIRoot::Layout, or ComputeLayout for a detached subtree).
//
// Destroy() is deferred: the widget turns inactive at once and is deleted by the next
// FlushDestroyed() on an ancestor (UIRoot flushes after every routed event and at EndFrame), so an
// event handler may destroy the widget whose event it is handling.
class Widget {
public:
    explicit Widget(std::string widgetName);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    // --- hierarchy -------------------------------------------------------------------------------
    // Constructs a T(name, args...) as the last child (under any child that stays on top) and
    // returns it; the parent owns it.
    template <class T, class... Args>
    T* AddChild(std::string childName, Args&&... args) {
        auto child = std::make_unique<T>(std::move(childName), std::forward<Args>(args)...);
        T* raw = child.get();
        AdoptChild(std::move(child));
        return raw;
    }
    // Takes ownership of `child` (which must have no parent) as the last child, under any child that
    // stays on top.
    Widget* AdoptChild(std::unique_ptr<Widget> child);
    // Inserts at `index` (clamped to the child count).
    Widget* AdoptChildAt(std::unique_ptr<Widget> child, std::size_t index);
    // Gives up ownership of a direct child; null when `child` is not one.
    std::unique_ptr<Widget> DetachChild(Widget* child);

    Widget* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Widget* Child(std::size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<Widget>>& Children() const { return children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves this widget above its siblings, under those that stay on top: the panel shown last
    // covers the others.
    void BringToFront();
    // Kept above its siblings that do not (a full-screen effect over a whole screen): new children
    // and BringToFront() go under it.
    bool stayOnTop = false;
    bool IsDescendantOf(const Widget* ancestor) const;

    // A direct child by name; null when none.
    Widget* FindChild(std::string_view childName) const;
    // A descendant by a '/'-separated path of child names ("Panel/Buttons/Ok"); null when none.
    Widget* Find(std::string_view path) const;
    // The first descendant (depth first, in child order) with this name; null when none.
    Widget* FindDescendant(std::string_view descendantName) const;
    template <class T>
    T* FindDescendantAs(std::string_view descendantName) const {
        return dynamic_cast<T*>(FindDescendant(descendantName));
    }
    // Every descendant of type T, depth first in child order (this widget not included).
    template <class T>
    std::vector<T*> DescendantsOfType() const {
        std::vector<T*> out;
        CollectOfType(out);
        return out;
    }

    // Marks this widget for deletion (see class comment). It is inactive from now on.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending; }
    // Deletes every descendant marked by Destroy().
    void FlushDestroyed();
    // Expires when this widget is deleted; lets holders of raw pointers check them.
    std::weak_ptr<const void> LifeToken() const { return lifeToken; }

    // --- activity --------------------------------------------------------------------------------
    void SetActive(bool on);
    bool IsActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active.
    bool IsActiveInHierarchy() const;

    // --- layout ----------------------------------------------------------------------------------
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec3 localScale{1.0f, 1.0f, 1.0f};  // z is kept for tweens of 3-vectors; the layout ignores it
    float rotation = 0.0f;              // degrees, counter-clockwise on screen, around the pivot

    // Automatic placement of active children: Vertical stacks them top to bottom, Horizontal left to
    // right, each child keeping its sizeDelta along the axis and stretched across it, with
    // `layoutPadding` before the first and after the last and `layoutSpacing` between. With
    // `layoutFitContent` this widget's sizeDelta along the axis becomes the total length (meant for
    // widgets whose anchors do not stretch along that axis, like a scroll view's content).
    // Placed children get a centred pivot, so a press effect that scales one grows it about its middle.
    LayoutAxis childLayout = LayoutAxis::None;
    float layoutSpacing = 0.0f;
    float layoutPadding = 0.0f;
    bool layoutFitContent = false;

    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
    // Anchors at one point of the parent (both anchors equal) with the given size.
    void SetAnchorPoint(Vec2 anchor, Vec2 newSize) { anchorMin = anchorMax = anchor, sizeDelta = newSize; }
    // Fills the parent exactly.
    void StretchToParent();
    void SetScale(float s) { localScale = {s, s, s}; }
    void SetScale(Vec2 s) { localScale = {s.x, s.y, 1.0f}; }

    // The rect this widget takes inside a parent of local size `parentSize` (canvas units), relative
    // to the parent's bottom-left corner, y up: x, y are the rect's bottom-left corner here. Pure.
    Rect RectInParent(Vec2 parentSize) const;

    // Lays out this widget and its subtree under a parent whose rect covers `parentRect` in screen
    // pixels (unscaled, unrotated, one pixel per unit) and returns this widget's screen bounds.
    Rect ComputeLayout(const Rect& parentRect);
    // Lays out this widget inside a parent of local size `parentSize` that maps its local units
    // (origin at its top-left corner, y down) to the screen with `parentToScreen`. Used by UIRoot.
    void LayoutIn(Vec2 parentSize, const Affine2& parentToScreen);

    // After layout: the size in canvas units, the local rect around the pivot (y down), the map from
    // local units to screen pixels, the four corners on screen (top-left, top-right, bottom-right,
    // bottom-left of the unrotated rect) and their axis-aligned bounds.
    Vec2 Size() const { return size; }
    Rect LocalRect() const;
    const Affine2& LocalToScreen() const { return localToScreen; }
    std::array<Vec2, 4> ScreenCorners() const;
    Rect ScreenRect() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    // True when the point lies inside the laid-out rect, honouring scale and rotation.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Pixels per canvas unit along x and y at this widget (root scale times every local scale).
    Vec2 PixelScale() const;

    // --- look ------------------------------------------------------------------------------------
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Radius of the rounded corners a panel, button or plain image draws with, in canvas units
    // (0: square corners). Pictures (a sprite) keep their own shape.
    float cornerRadius = 0.0f;
    // Multiplies the alpha of this widget and its whole subtree (like a canvas group).
    float alpha = 1.0f;
    // Only raycast targets are found by hit tests; others let the pointer through to what is below.
    // A plain Widget (a group, a holder, a screen root) is not one, so it never swallows a
    // pointer meant for what lies under it; the kinds that draw (Panel, Image, Button, ScrollView,
    // Slider) are, unless they say otherwise.
    bool raycastTarget = false;
    // Children are drawn and hit only inside this widget's rect (a scroll view's viewport sets it).
    bool clipChildren = false;

    // `alpha` multiplied over this widget and all its ancestors.
    float EffectiveAlpha() const;
    // Colour the renderer should use: `color` with its alpha times EffectiveAlpha(). Kinds that tint
    // (Button) override it.
    virtual Color DrawColor() const;

    // --- pointer handling (called by InputRouter) ------------------------------------------------
    // The router sends a press to the nearest widget, from the hit one up through its ancestors,
    // that HandlesPress(); a drag to the nearest that HandlesDrag(); a wheel to the nearest that
    // HandlesScroll(). Every OnPointerDown is followed by exactly one OnPointerUp (also when a drag
    // handler elsewhere takes the pointer over, or the widget turns inactive); OnPointerClick follows
    // an OnPointerUp over the same press handler that still had the press.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // `delta` in wheel notches: y > 0 away from the user (scroll up), x > 0 to the right.
    virtual void OnScroll(Vec2 /*position*/, Vec2 /*delta*/) {}

    // Lays this subtree out again inside its parent's last layout (a widget without a parent keeps
    // its own transform and lays out its children). For code that needs fresh rects mid-frame.
    void Relayout();

protected:
    // Called when this widget's own rect is known, before its children are laid out; kinds that
    // position their own children (Slider) adjust them here.
    virtual void OnLayout() {}
    // Called after the whole subtree has been laid out (ScrollView clamps its content here).
    virtual void OnAfterLayout() {}
    // The map from this widget's top-left corner frame (local units, y down) to the screen.
    Affine2 TopLeftToScreen() const;

private:
    template <class T>
    void CollectOfType(std::vector<T*>& out) const {
        for (const auto& c : children) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            c->CollectOfType(out);
        }
    }
    void ApplyChildLayout();
    void LayoutChildren();

    std::string name;
    Widget* parent = nullptr;
    std::vector<std::unique_ptr<Widget>> children;
    bool activeSelf = true;
    bool destroyPending = false;
    bool subtreeHasDestroyPending = false;
    std::shared_ptr<const int> lifeToken;

    Vec2 size{0.0f, 0.0f};
    Affine2 localToScreen;
};

}  // namespace lw
