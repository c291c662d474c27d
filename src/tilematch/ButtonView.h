#pragma once
#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {

// One booster button of the HUD: the button, the count label, the part shown while the count is
// above zero (`boostView`) and the part shown when a use needs a rewarded video (`adView`), and
// the test that decides whether the button is enabled. A widget of the HUD, owned by its parent.
class ButtonView : public Widget {
public:
    explicit ButtonView(std::string widgetName);

    Widget* boostView = nullptr;
    Widget* adView = nullptr;
    Text* boostCountValue = nullptr;
    Button* button = nullptr;
    std::function<bool()> condition;

    // boostView shown exactly when useCoin is false, adView exactly when it is true.
    void DisplayAsAdView(bool useCoin);
    // The booster's picture (shown while the count is above zero) and the word under the button.
    void Dress(const std::string& icon, const std::string& word);
    // Enabled exactly when the condition holds; the label shows the count, or "+" with the ad view
    // at a count of 0.
    void Refresh(int count);
};

}  // namespace lw
