/*
 * Builds the HUD root's widget tree: the game HUD, a layer with the special-match image and its
 * target point, and the tutorial hand, with image and hand hidden until needed.
 */
#include "tilematch/QivoGamePlayUI.h"

namespace lw {

QivoGamePlayUI::QivoGamePlayUI(std::string widgetName) : Widget(std::move(widgetName)) {
    StretchToParent();
    // The root covers its whole parent, so as a raycast target it could take touches meant for
    // what lies beneath it.
    raycastTarget = false;
    qivoGamePlay = AddChild<QivoGamePlay>("QivoGamePlay");
    Widget* effects = AddChild<Widget>("SpecialCards");
    effects->StretchToParent();
    effects->raycastTarget = false;
    Image* dummy = effects->AddChild<Image>("SpecialCardDummy", "card_tile");
    dummy->sizeDelta = {90.0f, 90.0f};
    dummy->raycastTarget = false;
    dummy->SetActive(false);
    specialCardsDummy.push_back(dummy);
    targetPos = effects->AddChild<Widget>("TargetPos");
    targetPos->anchoredPosition = {0.0f, 560.0f};
    targetPos->raycastTarget = false;
    // The picture's hand points down: its pivot is the fingertip, put on the card.
    tutorialHand = AddChild<Image>("TutorialHand", "icon_hand");
    tutorialHand->pivot = {0.5f, 0.0f};
    tutorialHand->preserveAspect = true;
    tutorialHand->sizeDelta = {120.0f, 120.0f};
    tutorialHand->raycastTarget = false;
    tutorialHand->SetActive(false);
}

}  // namespace lw
