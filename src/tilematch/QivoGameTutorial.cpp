/*
 * Leads the player through the first level by pointing a hand at one card after another and
 * keeping the rest locked. Once Start has subscribed, a level load fills two lists: finalCards,
 * the queue of cards still to be pointed at, and cardViews, the cards MyUpdate locks on every
 * call. Pointing at a card takes it out of both, which is what keeps it clickable. Each click
 * schedules the next card, and when the queue is empty the tutorial shuts itself down through
 * Destroy.
 */
#include "tilematch/QivoGameTutorial.h"

#include <algorithm>

#include "platform/base/Runtime.h"
#include "platform/ui/UIRoot.h"
#include "tilematch/CardView.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlayUI.h"

namespace lw {

QivoGameTutorial::QivoGameTutorial(QivoGameController& controller, Image* hand, TutorialGuides* guides,
                                   const Widget* tapArea)
    : qivoGameController(&controller), tutorialHand(hand), guides_(guides), tapArea_(tapArea) {
    if (guides_) guides_->Add(this);
}

// Repeats part of Destroy for a tutorial that ends early. It reads the controller, which therefore
// has to be alive still.
QivoGameTutorial::~QivoGameTutorial() {
    if (guides_) guides_->Remove(this);
    if (Runtime* rt = qivoGameController->Services().runtime) rt->scheduler.CancelOwner(this);
}

void QivoGameTutorial::Start() {
    levelLoaded_ = qivoGameController->onLevelLoaded.Subscribe(
        [this](int level) { QivoGameController_onLevelLoaded(level); });
}

// Ends the tutorial but leaves the object allocated, so destroyed_ makes later calls return early.
void QivoGameTutorial::Destroy() {
    destroyed_ = true;
    pointedCard_ = nullptr;
    if (guides_) guides_->Remove(this);
    levelLoaded_.Reset();
    // The click wrappers stay on the cards; they watch this pointer and skip the tutorial once it
    // is gone.
    alive_.reset();
    if (Runtime* rt = qivoGameController->Services().runtime) rt->scheduler.CancelOwner(this);
}

void QivoGameTutorial::QivoGameController_onLevelLoaded(int /*level*/) {
    QivoGameController& c = *qivoGameController;
    if (c.gameCompleteData.uniqueLevelId != 1 || !c.gameLogic || c.gameLogic->allCards.empty()) {
        Destroy();
        return;
    }
    const std::vector<CardView*>& cards = c.gameLogic->allCards;
    cardViews = cards;
    const int id = cards.front()->uniqueId;
    // The first card's kind goes to the front of the queue: ids 4, 7, 4, 7, 4, 7 become 4, 4, 4,
    // 7, 7, 7, so the opening picks all match.
    finalCards.clear();
    for (CardView* card : cards) {
        if (card->uniqueId == id) finalCards.push_back(card);
    }
    for (CardView* card : cards) {
        if (card->uniqueId != id) finalCards.push_back(card);
    }
    if (tutorialHand) tutorialHand->SetActive(false);
    if (c.qivoGamePlayUI) {
        QivoGamePlay* hud = c.qivoGamePlayUI->qivoGamePlay;
        hud->removeCardBtn->SetActive(false);
        hud->undoBtn->SetActive(false);
        hud->shuffleBtn->SetActive(false);
    }
    std::weak_ptr<int> alive = alive_;
    for (CardView* card : finalCards) {
        auto previous = card->button.onClick;
        card->button.onClick = [previous, alive, this, card] {
            // The card's own handler runs first, so the pick is already made when the tutorial
            // moves on. The weak pointer is tested before this is used, since the wrapper can
            // outlive the tutorial.
            if (previous) previous();
            if (!alive.expired()) OnCardClicked(card);
        };
    }
    c.Services().runtime->scheduler.After(this, 2.0f, [this] { StartTutorial(); });
}

void QivoGameTutorial::StartTutorial() {
    if (!finalCards.empty()) SetHandPositionAtCard(finalCards.front());
}

void QivoGameTutorial::SetHandPositionAtCard(CardView* card) {
    finalCards.erase(std::remove(finalCards.begin(), finalCards.end(), card), finalCards.end());
    // Left in this list, the card would be locked again by the next MyUpdate.
    if (cardViews) std::erase(*cardViews, card);
    QivoGameController& c = *qivoGameController;
    const UIRoot* root = c.Services().uiRoot;
    const Vec2 at = root ? c.gameplayCamera.WorldToCanvas(card->CentreWorld(), *root) : Vec2{0.0f, 0.0f};
    targetPos = {at.x, at.y, 0.0f};
    if (tutorialHand) {
        tutorialHand->anchoredPosition = at;
        tutorialHand->SetActive(true);
    }
    pointedCard_ = card;
    card->button.interactable = true;
}

void QivoGameTutorial::OnCardClicked(CardView* /*card*/) {
    if (destroyed_) return;
    if (tutorialHand) tutorialHand->SetActive(false);
    pointedCard_ = nullptr;
    if (!finalCards.empty()) {
        qivoGameController->Services().runtime->scheduler.After(this, 0.5f, [this] {
            // The queue is tested again because it may have changed during the half second wait.
            if (!finalCards.empty()) SetHandPositionAtCard(finalCards.front());
        });
        return;
    }
    if (cardViews) {
        for (CardView* card : *cardViews) card->button.interactable = true;
    }
    cardViews.reset();
    Destroy();
}

// Gives a position only while the hand is visible and points at a card. It is in screen
// coordinates, whereas targetPos is in canvas units.
std::optional<GuideHand> QivoGameTutorial::ShownHand() const {
    if (destroyed_ || !pointedCard_ || !tutorialHand || !tutorialHand->IsActiveInHierarchy())
        return std::nullopt;
    // Through the camera as the canvas's window is now (it may have changed shape since the last frame).
    BoardCamera& camera = qivoGameController->gameplayCamera;
    if (const UIRoot* root = qivoGameController->Services().uiRoot) camera.Fit(*root);
    const Vec3 at = camera.WorldToScreenPoint(pointedCard_->CentreWorld());
    return GuideHand{"Card " + pointedCard_->GetRT()->Name(), {at.x, at.y}, tapArea_};
}

void QivoGameTutorial::MyUpdate(float deltaTime) {
    if (destroyed_ || !cardViews) return;
    // Locking on every call overrides whatever else enabled these buttons in between.
    for (CardView* card : *cardViews) card->button.interactable = false;
    if (tutorialHand) {
        const Vec2 target{targetPos.x, targetPos.y};
        // Covers a share of the remaining distance: a step of 0.05 seconds moves the hand 10%
        // closer. The clamp keeps steps over half a second from overshooting.
        tutorialHand->anchoredPosition +=
            (target - tutorialHand->anchoredPosition) * Clamp01(2.0f * deltaTime);
    }
}

}  // namespace lw
