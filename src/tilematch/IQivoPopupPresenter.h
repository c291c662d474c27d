#pragma once
#include <string_view>

namespace lw {

// Asks the general pop-up for a message: `content` with the OK button alone (isSingleButton) or
// the Yes/No pair; the title is not shown. Injected into the controller, which uses it for the
// no-video message and for level content it cannot play.
class IQivoPopupPresenter {
public:
    virtual ~IQivoPopupPresenter() = default;
    virtual void DisplayPopup(std::string_view title, std::string_view content, bool isSingleButton) = 0;
};

}  // namespace lw
