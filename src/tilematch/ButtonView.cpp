/*
 * Builds a booster button from stacked widgets and switches it between its count look and its
 * video look. The owner sets `condition` and calls Refresh whenever the count or the condition may
 * have changed, as nothing here watches them.
 */
#include "tilematch/ButtonView.h"

#include "tilematch/HudStyle.h"

namespace lw {

ButtonView::ButtonView(std::string widgetName) : Widget(std::move(widgetName)) {
    sizeDelta = {150.0f, 150.0f};
    button = AddChild<Button>("Button");
    button->StretchToParent();
    button->color = {0.96f, 0.74f, 0.30f, 1.0f};
    boostView = AddChild<Widget>("BoostView");
    boostView->StretchToParent();
    // The views lie over the button, so they are kept out of pointer hits and the press reaches
    // it.
    boostView->raycastTarget = false;
    adView = AddChild<Widget>("AdView");
    adView->StretchToParent();
    adView->raycastTarget = false;
    // Without boosters left, a video gives one use.
    hud::Picture(adView, "AdIcon", "icon_video", {0.5f, 0.62f}, {0.0f, 0.0f}, {70.0f, 70.0f});
    // The count in a badge at the top-right corner.
    auto* badge = AddChild<Panel>("CountBadge", hud::kRed);
    badge->SetAnchorPoint({1.0f, 1.0f}, {48.0f, 48.0f});
    badge->anchoredPosition = {4.0f, 4.0f};
    badge->raycastTarget = false;
    boostCountValue =
        hud::Label(badge, "Count", "0", 28.0f, {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}, hud::kWhite);
    DisplayAsAdView(false);
}

// The icon goes into boostView and vanishes with it at a count of 0; the word hangs on the widget
// itself and stays.
void ButtonView::Dress(const std::string& icon, const std::string& word) {
    hud::Picture(boostView, Name() + "Icon", icon, {0.5f, 0.62f}, {0.0f, 0.0f}, {70.0f, 70.0f});
    hud::Label(this, Name() + "Word", word, 22.0f, {0.5f, 0.0f}, {0.0f, 18.0f}, {124.0f, 30.0f}, hud::kInk);
}

void ButtonView::DisplayAsAdView(bool useCoin) {
    boostView->SetActive(!useCoin);
    adView->SetActive(useCoin);
}

void ButtonView::Refresh(int count) {
    // Without a condition the button stays disabled.
    button->SetInteractable(condition ? condition() : false);
    // Only exactly 0 selects the video look; 3 shows "3" with the booster's icon.
    if (count == 0) {
        boostCountValue->text.assign(1, '+');
        DisplayAsAdView(true);
    } else {
        boostCountValue->text = std::to_string(count);
        DisplayAsAdView(false);
    }
}

}  // namespace lw
