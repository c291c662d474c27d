#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/BaseScreen.h"
#include "services/IGeneralPopup.h"
#include "tilematch/IQivoPopupPresenter.h"

namespace lw {

class Button;
class IAppFacts;
class Text;

// The general pop-up: the one message box of the factory screens, a short text with the OK button
// alone, the Yes/No pair, or no button. Showing it hides the screen's other pop-up panels and puts
// it on top of every screen; it blocks the world and the screens under it while shown.
//
// Each button press plays the click sound and the button effect, then: OK and No hide the pop-up
// and clear the exit flag (the gameplay buttons' exitFromGame); Yes quits the application when the
// exit flag is set and then hides the pop-up. The back key acts as OK while the OK button shows.
// Owned by the UI tree; the widgets are its children, set by the scene builder, which then calls
// Bind().
class PopupView : public BaseScreen, public IGeneralPopup, public IQivoPopupPresenter {
public:
    static constexpr const char* kNoVideoMessage = "Ad is not available right now.\n\nPlease try again later";
    static constexpr const char* kComingSoon = "Coming soon";

    PopupView(std::string widgetName, IAppFacts& app);

    Widget* popupPanel = nullptr;
    Text* messageText = nullptr;
    Button* okButton = nullptr;
    Button* yesButton = nullptr;
    Button* noButton = nullptr;
    // The gameplay screen's exit flag, given by its buttons (both belong to the scene); none: no
    // exit question is ever asked.
    bool* exitFromGame = nullptr;
    // The screen's other pop-up panels, hidden whenever this one is shown.
    std::vector<Widget*> otherPopupPanels;

    // Subscribes the three buttons.
    void Bind();

    // Shows `content` with the OK button alone (isSingleButton) or the Yes and No buttons; the
    // title is not shown.
    void DisplayPopup(std::string_view title, std::string_view content, bool isSingleButton) override;
    // The same with no buttons.
    void DisplayInfoPopup(std::string_view title, std::string_view content);
    // Hides the pop-up and its three buttons.
    void HidePopup();
    // The no-video notice of the rewarded-video offers, with the OK button.
    void ShowAdNotAvailable() { DisplayPopup("", kNoVideoMessage, true); }

    bool IsShown() const { return IsScreenActive(); }
    const std::string& Message() const;

    void OnOkButton();
    void OnYesButton();
    void OnNoButton();

    bool OnBack() override;

private:
    void Show(std::string_view content, bool ok, bool yesNo);
    // Click sound and button effect on `button`, then `action`.
    void Press(Button* button, void (PopupView::*action)());
    void OkAction();
    void YesAction();

    IAppFacts& app_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
