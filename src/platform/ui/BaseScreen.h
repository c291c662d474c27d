#pragma once
#include <functional>
#include <string>

#include "platform/ui/ScreenData.h"
#include "platform/ui/Widget.h"

namespace lw {

// The root widget of one screen (a full-screen panel group such as the machine screen). A screen is
// shown by Display: PrepareIn(data), then the screen turns visible (active), then InAnimation; it is
// hidden by Hide: PrepareOut, then OutAnimation, whose base version turns the screen invisible and
// completes at once. A screen with a slide-out overrides OutAnimation, plays it, and calls
// BaseScreen::OutAnimation(onDone) at its end. The base InAnimation completes at once.
//
// The UIManager registers screens by their type; the InputRouter sends the back key to the topmost
// open screen's OnBack(). Screens are widgets of the UI tree and owned by their parent there.
class BaseScreen : public Widget {
public:
    explicit BaseScreen(std::string widgetName);

    // Shows the screen; `onDone` runs when the in-animation has finished.
    void Display(const ScreenData& data = {}, std::function<void()> onDone = {});
    // Hides the screen; `onDone` runs when the out-animation has finished.
    void Hide(std::function<void()> onDone = {});

    // True while the screen is shown (active in the hierarchy).
    bool IsScreenActive() const { return IsActiveInHierarchy(); }

    virtual void PrepareIn(const ScreenData& data);
    virtual void InAnimation(std::function<void()> onDone);
    virtual void PrepareOut();
    virtual void OutAnimation(std::function<void()> onDone);
    // The back key while this is the topmost open screen; return true when it was handled (the key
    // then goes no further).
    virtual bool OnBack() { return false; }
};

}  // namespace lw
