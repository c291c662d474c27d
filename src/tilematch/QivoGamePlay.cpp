/*
 * Builds the mini-game's HUD widgets, connects them to the controller, and turns booster presses
 * into calls on the current board. A press goes from the button through OnBoosterPressed, which
 * either spends one use or asks for an ad; both ways end in RunBooster, which acts on the board
 * and counts the use in the sub-level's progress. The constructor only lays out widgets, so
 * booster handling and animated slides need Start() first, which stores the controller pointer
 * they share.
 */
#include "tilematch/QivoGamePlay.h"

#include "platform/base/Runtime.h"
#include "platform/ui/WidgetTweens.h"
#include "tilematch/GameCompleteData.h"
#include "tilematch/HudStyle.h"
#include "tilematch/QivoGameController.h"

namespace lw {

QivoGamePlay::QivoGamePlay(std::string widgetName) : Widget(std::move(widgetName)) {
    // The root fills its parent but is no raycast target itself; only its children are meant to
    // catch taps.
    StretchToParent();
    raycastTarget = false;
    bottomUI = AddChild<Panel>("BottomUI", Color{0.0f, 0.0f, 0.0f, 0.0f});
    // Anchor and pivot both sit on the screen edge, so an anchored position of zero puts the panel
    // flush with it. SlidePanels relies on this for its offsets.
    bottomUI->anchorMin = bottomUI->anchorMax = {0.5f, 0.0f};
    bottomUI->pivot = {0.5f, 0.0f};
    bottomUI->sizeDelta = {kColumnWidth, kBottomPanelHeight};
    topUI = AddChild<Panel>("TopUI", Color{0.0f, 0.0f, 0.0f, 0.0f});
    topUI->anchorMin = topUI->anchorMax = {0.5f, 1.0f};
    topUI->pivot = {0.5f, 1.0f};
    topUI->sizeDelta = {kColumnWidth, kTopPanelHeight};

    removeCardBtn = bottomUI->AddChild<ButtonView>("RemoveCardBtn");
    undoBtn = bottomUI->AddChild<ButtonView>("UndoBtn");
    shuffleBtn = bottomUI->AddChild<ButtonView>("ShuffleBtn");
    // Quarter points of the 720-unit column: centres at 180, 360 and 540, which leaves 60 units
    // between buttons 120 wide.
    removeCardBtn->anchorMin = removeCardBtn->anchorMax = {0.25f, 0.0f};
    undoBtn->anchorMin = undoBtn->anchorMax = {0.5f, 0.0f};
    shuffleBtn->anchorMin = shuffleBtn->anchorMax = {0.75f, 0.0f};
    for (ButtonView* b : {removeCardBtn, undoBtn, shuffleBtn}) {
        b->sizeDelta = {120.0f, 120.0f};
        b->anchoredPosition = {0.0f, 74.0f};  // centres: the button's foot 14 units over the strip
    }
    undoBtn->Dress("icon_undo", "UNDO");
    removeCardBtn->Dress("icon_magnet", "CLEAR");
    shuffleBtn->Dress("icon_shuffle", "SHUFFLE");
    gameTopUI = topUI->AddChild<GameTopUI>("GameTopUI");
    gameTopUI->StretchToParent();
    closeButton = topUI->AddChild<Button>("QivoCloseButton");
    closeButton->SetAnchorPoint({0.0f, 1.0f}, {84.0f, 84.0f});
    closeButton->anchoredPosition = {62.0f, -50.0f};
    closeButton->color = hud::kPaper;
    closeIcon =
        hud::Picture(closeButton, "QivoCloseIcon", "icon_close", {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f});
}

void QivoGamePlay::SetCloseEnabled(bool on) {
    closeButton->SetInteractable(on);
    closeIcon->color.a = on ? 1.0f : 0.45f;
}

void QivoGamePlay::Start(QivoGameController& controller) {
    controller_ = &controller;
    QivoGameController* c = &controller;
    // Drops the subscriptions of an earlier Start, so that they don't pile up beside the new ones.
    clicks_.clear();
    clicks_.push_back(
        removeCardBtn->button->onClick.Subscribe(c->Gated([this] { OnRemoveCardButtonClicked(); })));
    clicks_.push_back(undoBtn->button->onClick.Subscribe(c->Gated([this] { OnUndoButtonClicked(); })));
    clicks_.push_back(shuffleBtn->button->onClick.Subscribe(c->Gated([this] { OnShuffleButtonClicked(); })));
    // Unlike the boosters, the close click is not wrapped in Gated; SetCloseEnabled decides
    // whether the button takes taps.
    clicks_.push_back(closeButton->onClick.Subscribe([c] { c->OnCloseButtonClicked(); }));
    SetCloseEnabled(c->IsInputEnabled());
    // The conditions look up gameLogic each time they are evaluated, because a board lives for one
    // sub-level only. With no board they give false.
    removeCardBtn->condition = [c] { return c->gameLogic && c->gameLogic->CanRemoveCard(); };
    undoBtn->condition = [c] { return c->gameLogic && c->gameLogic->CanDoUndo(); };
    shuffleBtn->condition = [c] { return c->gameLogic && c->gameLogic->CanShuffleAllCards(); };
}

void QivoGamePlay::UpdateBooster() {
    if (!controller_) return;
    removeCardBtn->Refresh(controller_->GetRemoveCardBoost());
    undoBtn->Refresh(controller_->GetUndo());
    shuffleBtn->Refresh(controller_->GetShuffle());
}

void QivoGamePlay::OnUndoButtonClicked() { OnBoosterPressed(Booster::Undo); }
void QivoGamePlay::OnRemoveCardButtonClicked() { OnBoosterPressed(Booster::Remove); }
void QivoGamePlay::OnShuffleButtonClicked() { OnBoosterPressed(Booster::Shuffle); }

void QivoGamePlay::OnBoosterPressed(Booster booster) {
    if (!controller_) return;
    QivoGameController& c = *controller_;
    ButtonView* view = booster == Booster::Undo     ? undoBtn
                       : booster == Booster::Remove ? removeCardBtn
                                                    : shuffleBtn;
    // The feedback comes before the checks, so a press that does nothing else still pulses from
    // 1.1 back to 1.0 and clicks.
    view->SetScale(1.1f);
    DOScale(c.Services().runtime->tweens, view, 1.0f, 0.2f);
    c.PlayBtnClickedSound();
    // All three boosters need a held card. Leaving here, before the count is read, means an empty
    // holder costs neither a use nor an ad.
    if (!c.gameLogic || c.gameLogic->mergeholderList.empty()) return;

    const int count = booster == Booster::Undo     ? c.GetUndo()
                      : booster == Booster::Remove ? c.GetRemoveCardBoost()
                                                   : c.GetShuffle();
    // The use is taken before the booster runs: a count of 1 is spent here, while a count of 0
    // goes to the ad, which leaves the count alone.
    if (count > 0) {
        if (booster == Booster::Undo) c.AddUndo(-1);
        if (booster == Booster::Remove) c.AddRemoveCardBoost(-1);
        if (booster == Booster::Shuffle) c.AddShuffle(-1);
        RunBooster(booster);
    } else {
        c.DisplayAdWithSuccessCallback([this, booster] { RunBooster(booster); });
    }
}

void QivoGamePlay::RunBooster(Booster booster) {
    QivoGameController& c = *controller_;
    // The ad path arrives through a callback, so the board is tested again instead of trusting the
    // check made at the press.
    if (!c.gameLogic) return;
    // May be null; the booster still runs and only the usage statistics are skipped.
    GameCompleteData::SubLevelProgress* progress = c.gameCompleteData.GetCurrentSubLevelData();
    switch (booster) {
        case Booster::Undo:
            UpdateBooster();
            c.gameLogic->UndoLastCard();
            if (progress) ++progress->numberOfTimeUndoUsed;
            break;
        case Booster::Remove:
            c.gameLogic->RemoveCardFromMergeList();
            if (progress) ++progress->numberOfRemoveCardUsed;
            UpdateBooster();
            break;
        case Booster::Shuffle:
            UpdateBooster();
            c.gameLogic->ShuffleAllCards();
            if (progress) ++progress->numberOfTimeShuffleUsed;
            break;
    }
}

void QivoGamePlay::UpdateLevelText(const GameCompleteData& data) {
    if (!gameTopUI || !gameTopUI->levelNumText) return;
    gameTopUI->levelNumText->text = GameTopUI::LevelLabel(data);
}

// One sub-level shows the first three images and fills the first slider; two show every image and
// fill a slider each. Any other count leaves the display as it was.
void QivoGamePlay::UpdateProgress(const GameCompleteData& data) {
    if (!gameTopUI) return;
    auto& images = gameTopUI->progressImages;
    auto& sliders = gameTopUI->progressImageSliders;
    const std::size_t subLevels = data.subLevelProgresses.size();
    if (subLevels == 1) {
        for (std::size_t i = 0; i < images.size(); ++i) images[i]->SetActive(i < 3);
        if (!sliders.empty()) sliders[0]->SetFillAmount(data.subLevelProgresses[0].progress);
    } else if (subLevels == 2) {
        for (Image* image : images) image->SetActive(true);
        for (std::size_t i = 0; i < 2 && i < sliders.size(); ++i) {
            sliders[i]->SetFillAmount(data.subLevelProgresses[i].progress);
        }
    }
}

// Both offsets are measured from the shown position, and only the bottom panel adds bannerStrip:
// with a strip of 100, bottomY 0 rests at 100 and -1218 at -1118. Before Start there is no tween
// service, so the panels jump even when animate is true.
void QivoGamePlay::SlidePanels(float bottomY, float topY, bool animate) {
    TweenService* tweens = controller_ ? &controller_->Services().runtime->tweens : nullptr;
    if (animate && tweens) {
        // Ends a slide still under way, so that two tweens don't drive the same panel.
        tweens->Kill(bottomUI);
        tweens->Kill(topUI);
        DOAnchorPos(*tweens, bottomUI, {0.0f, bannerStrip + bottomY}, QivoGameController::kHudSlideSeconds);
        DOAnchorPos(*tweens, topUI, {0.0f, topY}, QivoGameController::kHudSlideSeconds);
    } else {
        // An instant move must stop a running slide too, or the tween would overwrite the position
        // set below.
        if (tweens) {
            tweens->Kill(bottomUI);
            tweens->Kill(topUI);
        }
        bottomUI->anchoredPosition = {0.0f, bannerStrip + bottomY};
        topUI->anchoredPosition = {0.0f, topY};
    }
}

void QivoGamePlay::ShowBoosterBtnAndTopUIWithAnimation() { SlidePanels(0.0f, 0.0f, true); }
void QivoGamePlay::HideBoosterBtnAndTopUIWithAnimation() {
    // The panels leave in opposite directions, bottom down and top up. The distance far exceeds
    // their heights of 164 and 200, so the bottom one clears the edge for any strip below 1054.
    SlidePanels(-kPanelOffscreenY, kPanelOffscreenY, true);
}
void QivoGamePlay::ShowBoosterBtnAndTopUIWithOutAnimation() { SlidePanels(0.0f, 0.0f, false); }
void QivoGamePlay::HideBoosterBtnAndTopUIWithOutAnimation() {
    SlidePanels(-kPanelOffscreenY, kPanelOffscreenY, false);
}

}  // namespace lw
