#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/BaseScreen.h"
#include "platform/ui/Widget.h"

namespace lw {

// The canvas: root of the UI tree, covering the whole window. Widgets are laid out in canvas units
// of a reference resolution (720x1280 by default); the scale factor to screen pixels matches the
// window's width (matchWidthOrHeight 0), its height (1) or a blend between them (geometric, as phone
// canvases do), so a layout made for the reference size keeps its proportions on other windows.
//
// Layout() lays the whole tree out; the InputRouter calls it before every hit test and the
// renderer before drawing. `inputEnabled` switches widget input off (the UIManager's screen switch
// does that); see InputRouter for where pointer input goes meanwhile. Owned by the game (one per
// window); the renderer reads it, the input router routes into it.
class UIRoot : public Widget {
public:
    explicit UIRoot(std::string widgetName = "Canvas", Vec2 screenPixels = {720.0f, 1280.0f});

    enum class ScaleMode { MatchWidthOrHeight, Expand };

    Vec2 referenceResolution{720.0f, 1280.0f};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 pixels) { screenSize = pixels; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen's size in canvas units.
    Vec2 CanvasSize() const { return screenSize / ScaleFactor(); }

    // Lays out the whole tree for the current screen size.
    void Layout();
    // End of frame: deletes the widgets destroyed during it.
    void EndFrame() { FlushDestroyed(); }

    bool IsInputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool on) { inputEnabled = on; }

    // The first widget with this name anywhere in the tree (depth first), or this root itself.
    Widget* FindWidget(std::string_view widgetName);
    template <class T>
    T* FindWidgetAs(std::string_view widgetName) {
        return dynamic_cast<T*>(FindWidget(widgetName));
    }
    // Screens that are shown, topmost (drawn last) first. Screens inside screens count too.
    std::vector<BaseScreen*> OpenScreensTopFirst() const;

private:
    Vec2 screenSize;
    bool inputEnabled = true;
};

}  // namespace lw
