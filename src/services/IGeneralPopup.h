#pragma once
#include <string_view>

namespace lw {

// The general pop-up as the services below the screens see it: `content` with the OK button alone
// (isSingleButton) or the Yes/No pair; the title is not shown. The screens' PopupView implements it;
// the scene builder hands it to the services that need it (sharing).
class IGeneralPopup {
public:
    virtual ~IGeneralPopup() = default;
    virtual void DisplayPopup(std::string_view title, std::string_view content, bool isSingleButton) = 0;
};

}  // namespace lw
