#pragma once
#include <string>

#include "platform/base/Event.h"
#include "platform/ui/Widget.h"

namespace lw {

// A scrollable area: a `viewport` child that fills the scroll view and clips, and a `content`
// child of the viewport that holds the rows and moves. Both are made by the constructor (named
// "Viewport" and "Content"); put rows under Content(). The content starts anchored to the
// viewport's top edge, stretched across it, with pivot at its top (a vertical list); change its
// anchors, pivot and sizeDelta for other shapes.
//
// A drag moves the content with the finger along the enabled axes; the content never leaves its
// bounds: its edges stay outside the viewport's (or, when it is smaller than the viewport, it stays
// at the top / left). The wheel moves it by `scrollSensitivity` canvas units per notch.
//
// NormalizedPosition() follows the phone engine's convention: x 0 = scrolled to the left edge, 1 = to
// the right edge; y 0 = scrolled to the bottom, 1 = to the top. Positions are worked out from the
// current sizes, so they are right once the tree has been laid out (sizes of the last layout pass).
class ScrollView : public Widget {
public:
    explicit ScrollView(std::string widgetName, bool verticalScroll = true, bool horizontalScroll = false);

    bool vertical = true;
    bool horizontal = false;
    float scrollSensitivity = 40.0f;

    Widget* Viewport() const { return viewport; }
    Widget* Content() const { return content; }

    Vec2 NormalizedPosition() const;
    // Each component clamped to 0..1; an axis along which the content fits in the viewport stays put.
    void SetNormalizedPosition(Vec2 normalized);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    // Moves the content the least distance that brings `descendant` (a widget under the content)
    // fully into view along the enabled axes; lays the scroll view's subtree out first.
    void ScrollToShow(const Widget* descendant);

    // Raised with NormalizedPosition() whenever a drag, the wheel or a setter moves the content.
    Event<Vec2> onValueChanged;

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(Vec2 position, Vec2 delta) override;

protected:
    void OnAfterLayout() override;

private:
    // Moves content.anchoredPosition to `position`, clamped to the bounds; raises onValueChanged when
    // it moved.
    void MoveContentTo(Vec2 position);
    // The range of content.anchoredPosition that keeps the content inside its bounds, per axis.
    void ContentRange(Vec2& minPos, Vec2& maxPos) const;

    Widget* viewport = nullptr;
    Widget* content = nullptr;
    Vec2 dragStartContent{0.0f, 0.0f};
    Vec2 dragStartPointer{0.0f, 0.0f};
};

}  // namespace lw
