/*
 * Mirrors the prestige manager's state onto the prestige widgets and passes button clicks back to
 * it. The click handlers touch no widget; the manager's fields reach the screen when Sync copies
 * them out. Sync covers the buttons and screens, then calls SyncPanel while the panel is shown,
 * which matches the passed-level rows to the model through SyncRows. The button pointers must be
 * set before Bind, since it skips null ones.
 */
#include "screens/PrestigeView.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "economy/PrestigeManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WidgetSetters.h"
#include "screens/PrestigeRow.h"

namespace lw {
namespace {

using ui::SetText;

void SetShown(Widget* w, bool on) {
    // Comparing first spares an unchanged widget a SetActive call on repeated syncs.
    if (w && w->IsActiveSelf() != on) w->SetActive(on);
}

// Applies the manager's scale only when it moved since the last sync.
void FollowScale(Widget* w, float scale, float& applied) {
    // Exact comparison is enough, because applied is a plain copy of an earlier scale and not a
    // recomputed value.
    if (scale == applied) return;
    applied = scale;
    if (w) w->SetScale(scale);
}

}  // namespace

PrestigeView::PrestigeView(PrestigeManager& prestige, GameManager& manager)
    : prestige_(prestige), manager_(manager) {}

PrestigeView::~PrestigeView() = default;

void PrestigeView::Bind() {
    auto bind = [this](Button* b, void (PrestigeView::*handler)()) {
        if (b) subscriptions_.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(prestigeButton, &PrestigeView::OnClickPrestige);
    bind(unlockButton, &PrestigeView::OnClickUnlockPrestige);
    bind(cancelButton, &PrestigeView::OnClickCancelPrestige);
    if (collectButton)
        subscriptions_.push_back(
            collectButton->onClick.Subscribe([this] { prestige_.OnClickCollectReward(); }));
    // The confirm button draws its own two colours; the button's disabled tint would wash them out.
    if (unlockButton) unlockButton->disabledTint = {1.0f, 1.0f, 1.0f, 1.0f};
}

void PrestigeView::OnClickPrestige() { prestige_.OnClickPrestige(); }

void PrestigeView::OnClickUnlockPrestige() { prestige_.OnClickUnlockPrestige(); }

void PrestigeView::OnClickCancelPrestige() { prestige_.OnClickCancelPrestige(); }

bool PrestigeView::IsPanelShown() const { return prestige_.prestigePanelShown; }

bool PrestigeView::CanConfirmPrestige() const {
    // Income equal to the required value is enough: at 500 required, 500 passes and 499 does not.
    // A confirmation already under way rules out another.
    return !prestige_.IsConfirming() && manager_.CanPrestige() &&
           manager_.Gameplay().income() >= manager_.GetPrestigeUpdateValue();
}

void PrestigeView::Sync() {
    const PrestigeManager& p = prestige_;
    SetShown(prestigeButton, p.prestigeButtonShown);
    SetShown(notificationIcon, p.notificationIconShown);
    SetShown(prestigePanel, p.prestigePanelShown);
    SetShown(loadingScreen, p.loadingScreenShown);
    SetShown(rewardPanel, p.rewardPanelShown);
    FollowScale(prestigeButton, p.prestigeButtonScale, prestigeScale_);
    FollowScale(unlockButton, p.unlockButtonScale, unlockScale_);
    FollowScale(cancelButton, p.cancelButtonScale, cancelScale_);
    if (loadingFill && p.loadingScreenShown) loadingFill->SetFillAmount(p.loadingFill);
    // A hidden panel keeps its old texts and rows until it is shown again or ScrollToChild
    // refreshes it.
    if (p.prestigePanelShown) SyncPanel();
    if (p.rewardPanelShown) SetText(rewardText, p.rewardText);
}

void PrestigeView::SyncPanel() {
    const PrestigeManager& p = prestige_;
    SetText(currentLevelText, p.currentLevelText);
    SetText(nextLevelText, p.nextLevelText);
    SetShown(nextLevelGroup, p.nextPrestigeDataShown);
    if (currentPrestigeData) currentPrestigeData->Fill(p.currentPrestigeData);
    SetShown(nextTitle, p.nextPrestigeDataShown);
    SetShown(nextPrestigeData, p.nextPrestigeDataShown);
    // While there is no next level to show, the hidden row keeps its last figures.
    if (nextPrestigeData && p.nextPrestigeDataShown) nextPrestigeData->Fill(p.nextPrestigeData);
    SyncRows();
    SetShown(passedTitle, !p.passedPrestigeRows.empty());
    if (unlockButton) {
        if (unlockButton->IsInteractable() != p.unlockButtonInteractable)
            unlockButton->SetInteractable(p.unlockButtonInteractable);
        unlockButton->color = p.unlockButtonInteractable ? clickableColor : notClickableColor;
    }
}

void PrestigeView::SyncRows() {
    // Without a parent or a template no row can be made, so passedRows_ stays as it is.
    if (!contentPanel || !currentPrestigeDataPrefab) return;
    const std::vector<CurrentPrestigeData>& model = prestige_.passedPrestigeRows;
    // Rows are reused from one opening to the next; only the difference in count is made or
    // dropped. Rows are no raycast targets, so none can be under a pointer when dropped.
    while (passedRows_.size() > model.size()) {
        // passedRows_ holds plain pointers to rows that the content panel owns, so both shrink
        // together, from the end.
        contentPanel->DetachChild(passedRows_.back());
        passedRows_.pop_back();
    }
    while (passedRows_.size() < model.size()) {
        const std::size_t k = passedRows_.size();
        auto row = currentPrestigeDataPrefab->Clone("PrestigePassedRow_" + std::to_string(k));
        row->SetActive(true);
        // The pointer is stored before the move below leaves row empty.
        passedRows_.push_back(row.get());
        // The rows form one run of children in model order: with k = 2 the new row goes in at
        // kPassedRowChildIndex + 2. Other children inserted inside that run would break the order.
        contentPanel->AdoptChildAt(std::move(row), PrestigeManager::kPassedRowChildIndex + k);
    }
    // Both lists have the same length by now, so k is valid in each. Reused rows are refilled too,
    // since their model entry may have changed.
    for (std::size_t k = 0; k < model.size(); ++k) passedRows_[k]->Fill(model[k]);
}

float PrestigeView::ScrollToChild(int childIndex) {
    if (!scrollView || !contentPanel || childIndex < 0) return 0.0f;
    // Runs even while the panel is hidden, so the passed rows exist before childIndex is looked up
    // among the children.
    SyncPanel();
    // The panel may never have been laid out (it opens hidden): lay the whole tree out first.
    Widget* top = scrollView;
    while (top->Parent()) top = top->Parent();
    // If the topmost widget is no UIRoot the cast gives null, and the scroll works with whatever
    // layout there is.
    if (auto* root = dynamic_cast<UIRoot*>(top)) root->Layout();
    scrollView->ScrollToShow(contentPanel->Child(static_cast<std::size_t>(childIndex)));
    // Read after the scroll, so the caller gets the content's resulting y offset; the early return
    // gives 0 when nothing could be scrolled.
    return contentPanel->anchoredPosition.y;
}

}  // namespace lw
