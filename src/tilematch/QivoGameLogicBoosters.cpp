// The three boosters of a board: undo, remove and shuffle.
#include <algorithm>

#include "platform/base/Runtime.h"
#include "platform/scene/NodeTweens.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGameLogic.h"
#include "tilematch/RemoveNCardAndPlaceInGamePlay.h"
#include "tilematch/ShuffleAllTheCardsInGameplay.h"
#include "tilematch/UnDoNCardAndPlaceInGamePlay.h"

namespace lw {

// The card leaves the position logic and the click order first, then the command takes it out of
// the holder, and only then is it put back under its layer and moved home. An empty command result
// ends the undo before anything is sorted or moved.
void QivoGameLogic::UndoLastCard() {
    EnsurePosLogic();
    if (gameplay) gameplay->PlayPowerUsedSound();
    // The last picked card still in the holder; a triple that has just matched no longer counts.
    CardView* card = nullptr;
    // With picks A, B, C in the order and C no longer InHolder, the walk from the newest end skips
    // C and stops at B.
    for (auto it = cardClickedOrder.rbegin(); it != cardClickedOrder.rend(); ++it) {
        if ((*it)->cardStatus == CardStatus::InHolder) {
            card = *it;
            break;
        }
    }
    if (!card) return;
    posLogic->AddCardToHolderPositionFix(false, 0, card);
    cardClickedOrder.erase(std::remove(cardClickedOrder.begin(), cardClickedOrder.end(), card),
                           cardClickedOrder.end());

    UnDoNCardAndPlaceInGamePlay command(*this, card);
    if (command.GetResult().empty()) return;

    SortCardsInAllLayers();
    UpdateCardViewBasedOnBlockStatusWithAnimation();
    // The home position is set as a local position, so the card has to hang under its layer's
    // parent before the move starts.
    card->GetRT()->SetParent(card->cardData->cardLayer->layerParent, true);
    SortCardsInAllLayers();

    const Vec3 home = card->cardData->GetPositionWithZ();
    if (env_.runtime) {
        TweenService& tweens = env_.runtime->tweens;
        tweens.Kill(card->GetRT());
        // The button works again, and the controller hears of the used power, only when the card
        // lands 0.2 seconds later. Without a runtime both happen at once.
        DOLocalMove(tweens, card->GetRT(), home, 0.2f).OnComplete([this, card] {
            card->button.interactable = true;
            if (gameplay) gameplay->TriggerPowerUsed();
        });
        // The cards that stay in the holder glide to the place of the slot each is now assigned
        // to.
        for (CardView* held : mergeholderList) {
            if (held->holder)
                DOLocalMove(tweens, held->GetRT(), held->holder->positionForGamePlayParent, 0.2f);
        }
    } else {
        card->GetRT()->SetLocalPosition(home);
        card->button.interactable = true;
        if (gameplay) gameplay->TriggerPowerUsed();
    }
}

void QivoGameLogic::RemoveCardFromMergeList() {
    EnsurePosLogic();
    // OnCardClicked refuses picks while this flag is set, so clearing it lets a lost board go on.
    IsGameOver = false;
    Random fallback;
    RemoveNCardAndPlaceInGamePlay command(*this, env_.runtime ? env_.runtime->random : fallback);
    const std::vector<CardView*> moved = command.GetResult();

    if (gameplay) gameplay->PlayPowerUsedSound();
    SortCardsInAllLayers();
    UpdateCardViewBasedOnBlockStatusWithAnimation();

    for (CardView* card : moved) {
        // Passing false takes the card out of the position logic. That must come before the move
        // back, or MyUpdate could still steer the card as a held one.
        posLogic->AddCardToHolderPositionFix(false, 0, card);
        cardClickedOrder.erase(std::remove(cardClickedOrder.begin(), cardClickedOrder.end(), card),
                               cardClickedOrder.end());
        card->GetRT()->SetParent(card->cardData->cardLayer->layerParent, true);
        const Vec3 cell = card->cardData->GetPositionWithZ();
        if (env_.runtime) {
            env_.runtime->tweens.Kill(card->GetRT());
            DOLocalMove(env_.runtime->tweens, card->GetRT(), cell, 0.2f).OnComplete([card] {
                card->button.interactable = true;
            });
        } else {
            card->GetRT()->SetLocalPosition(cell);
            card->button.interactable = true;
        }
    }
    if (env_.runtime) {
        // One event covers the whole batch, timed to the same 0.2 seconds as the moves, however
        // many cards went back.
        env_.runtime->scheduler.After(this, 0.2f, [this] {
            if (gameplay) gameplay->TriggerPowerUsed();
        });
    } else if (gameplay) {
        gameplay->TriggerPowerUsed();
    }
}

void QivoGameLogic::ShuffleAllCards() {
    // A non-null shuffle_ marks a shuffle in progress, so a second call is dropped until the
    // finish callback resets it. The animation is a routine, so nothing happens without a runtime.
    if (!env_.runtime || shuffle_) return;
    shuffle_ = std::make_unique<ShuffleAllTheCardsInGameplay>(*this, *env_.runtime, [this] {
        // The routine touches nothing of the command after this call.
        shuffle_.reset();
        if (gameplay) gameplay->TriggerPowerUsed();
    });
    env_.runtime->routines.Start(this, shuffle_->DisplayAnimation());
}

}  // namespace lw
