#include "tilematch/ButtonView.h"

namespace lw {

ButtonView::ButtonView(std::string widgetName) : Widget(std::move(widgetName)) {
    sizeDelta = {150.0f, 150.0f};
    button = AddChild<Button>("Button");
    button->StretchToParent();
    boostView = AddChild<Widget>("BoostView");
    boostView->StretchToParent();
    boostView->raycastTarget = false;
    adView = AddChild<Widget>("AdView");
    adView->StretchToParent();
    adView->raycastTarget = false;
    boostCountValue = AddChild<Text>("Count", "0", 36.0f);
    boostCountValue->SetAnchorPoint({1.0f, 1.0f}, {60.0f, 60.0f});
    DisplayAsAdView(false);
}

void ButtonView::DisplayAsAdView(bool useCoin) {
    boostView->SetActive(!useCoin);
    adView->SetActive(useCoin);
}

void ButtonView::Refresh(int count) {
    button->SetInteractable(condition ? condition() : false);
    if (count == 0) {
        boostCountValue->text.assign(1, '+');
        DisplayAsAdView(true);
    } else {
        boostCountValue->text = std::to_string(count);
        DisplayAsAdView(false);
    }
}

}  // namespace lw
