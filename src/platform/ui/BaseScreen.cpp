/*
 * Runs a screen's show and hide steps in order, through hooks that subclasses can replace.
 */
#include "platform/ui/BaseScreen.h"

namespace lw {

BaseScreen::BaseScreen(std::string widgetName) : Widget(std::move(widgetName)) { StretchToParent(); }

void BaseScreen::Display(const ScreenData& data, std::function<void()> onDone) {
    PrepareIn(data);
    SetActive(true);
    // The wrapper can be called even when onDone is empty, so an override of InAnimation need not
    // test what it receives.
    InAnimation([done = std::move(onDone)] {
        if (done) done();
    });
}

void BaseScreen::Hide(std::function<void()> onDone) {
    PrepareOut();
    OutAnimation([done = std::move(onDone)] {
        if (done) done();
    });
}

void BaseScreen::PrepareIn(const ScreenData&) {}

void BaseScreen::InAnimation(std::function<void()> onDone) {
    if (onDone) onDone();
}

void BaseScreen::PrepareOut() {}

void BaseScreen::OutAnimation(std::function<void()> onDone) {
    SetActive(false);
    if (onDone) onDone();
}

}  // namespace lw
