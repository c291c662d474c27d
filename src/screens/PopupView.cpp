/*
 * Runs one message box along two paths: the display calls set the text and choose the buttons, and
 * a button press gives its feedback and then runs an action that hides the box. Bind() skips null
 * buttons, so the pointers must be set before it is called.
 */
#include "screens/PopupView.h"

#include "platform/services/IAppFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/EffectsUtil.h"
#include "services/SoundController.h"

namespace lw {

PopupView::PopupView(std::string widgetName, IAppFacts& app) : BaseScreen(std::move(widgetName)), app_(app) {
    SetActive(false);
}

void PopupView::Bind() {
    // Dropping the old subscriptions first keeps a repeated Bind() from making one click act
    // twice.
    subscriptions_.clear();
    if (okButton) subscriptions_.push_back(okButton->onClick.Subscribe([this] { OnOkButton(); }));
    if (yesButton) subscriptions_.push_back(yesButton->onClick.Subscribe([this] { OnYesButton(); }));
    if (noButton) subscriptions_.push_back(noButton->onClick.Subscribe([this] { OnNoButton(); }));
}

const std::string& PopupView::Message() const {
    // Static, so the returned reference stays valid when there is no text widget.
    static const std::string kNone;
    return messageText ? messageText->text : kNone;
}

void PopupView::Show(std::string_view content, bool ok, bool yesNo) {
    for (Widget* other : otherPopupPanels)
        if (other) other->SetActive(false);
    if (messageText) messageText->text = std::string(content);
    if (okButton) okButton->SetActive(ok);
    if (yesButton) yesButton->SetActive(yesNo);
    if (noButton) noButton->SetActive(yesNo);
    SetAsLastSibling();
    Display();
}

void PopupView::DisplayPopup(std::string_view, std::string_view content, bool isSingleButton) {
    Show(content, isSingleButton, !isSingleButton);
}

void PopupView::DisplayInfoPopup(std::string_view, std::string_view content) { Show(content, false, false); }

void PopupView::HidePopup() {
    if (okButton) okButton->SetActive(false);
    if (yesButton) yesButton->SetActive(false);
    if (noButton) noButton->SetActive(false);
    Hide();
}

void PopupView::Press(Button* button, void (PopupView::*action)()) {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    // The effect may run the action later, when the pop-up may be gone; an expired token then
    // stops it before `this` is used.
    auto life = LifeToken();
    auto then = [this, life, action] {
        if (!life.expired()) (this->*action)();
    };
    if (button && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*button, then);
    else
        then();
}

void PopupView::OkAction() {
    HidePopup();
    if (exitFromGame) *exitFromGame = false;
}

void PopupView::YesAction() {
    // With no flag, or a false one, Yes merely closes the box.
    if (exitFromGame && *exitFromGame) app_.Quit();
    HidePopup();
}

void PopupView::OnOkButton() { Press(okButton, &PopupView::OkAction); }
void PopupView::OnNoButton() { Press(noButton, &PopupView::OkAction); }
void PopupView::OnYesButton() { Press(yesButton, &PopupView::YesAction); }

bool PopupView::OnBack() {
    // With the Yes/No pair or no buttons, OK is inactive and the back key is reported as not
    // handled.
    if (!okButton || !okButton->IsActiveSelf()) return false;
    OnOkButton();
    return true;
}

}  // namespace lw
