// Picking, the holder, matching, and the two end conditions of a board.
#include <algorithm>
#include <map>

#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/NodeTweens.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGameLogic.h"

namespace lw {

namespace {

Tween TweenScale(TweenService& tweens, Node* object, Vec3 to, float seconds) {
    return DOScale(tweens, object, to, seconds);
}

}  // namespace

// Called ahead of each use that needs the position logic. Until the first such call the pointer is
// null and MyUpdate returns early.
void QivoGameLogic::EnsurePosLogic() {
    if (!posLogic) posLogic = std::make_unique<PosLogic>();
}

void QivoGameLogic::EnableInput(bool on) {
    if (gameplay) gameplay->EnableInput(on);
}

// Counts held cards by uniqueId and stops at the third of a kind: ids 5, 7, 5, 5 give counts 1, 1,
// 2, 3 and return true. Fewer than three cards can't hold a triple, so the map is skipped.
bool QivoGameLogic::CheckHolderToMatchCard() const {
    if (mergeholderList.size() <= 2) return false;
    std::map<int, int> counts;
    for (const CardView* c : mergeholderList) {
        if (++counts[c->uniqueId] >= 3) return true;
    }
    return false;
}

// The command decides the outcome of the pick at once; MoveCardToHolder then plays it out over
// time. Cards that are blocked, not InGame or without data are ignored, as is every pick after the
// board has ended.
void QivoGameLogic::OnCardClicked(CardView* card) {
    if (!cardResultGenerator) cardResultGenerator = std::make_unique<AddCardToHolderCommand1>(*this);
    if (!card || card->cardStatus != CardStatus::InGame || !card->cardData) return;
    if (card->cardData->blockData.isBlocked || IsGameOver || IsLevelPassed) return;

    const Result result = cardResultGenerator->GetResult(card);
    if (gameplay) gameplay->PlayCardClickSound();
    cardClickedOrder.push_back(card);
    if (gameplay) gameplay->TriggerCardClicked(card);
    card->button.interactable = false;
    if (env_.runtime) TweenScale(env_.runtime->tweens, card->imageParent, {1.0f, 1.0f, 1.0f}, 0.4f);

    MoveCardToHolder(result);
    UpdateCardViewBasedOnBlockStatusWithAnimation();
    // The end flags are set as soon as the outcome is known, so input goes off while the last card
    // may still be flying.
    if (IsGameOver || IsLevelPassed) EnableInput(false);
}

// Starts the flight to the slot and schedules what follows the landing: a status change, a loss or
// a match. Without a runtime the follow-up runs immediately. The animation status stays InGame
// until the landing, separate from the logical result.
void QivoGameLogic::MoveCardToHolder(const Result& result) {
    EnsurePosLogic();
    CardView* card = result.lastCardAdded;
    card->cardStatusForAnimationOnly = CardStatus::InGame;
    const Vec3 from = card->GetRT()->LocalPosition();
    const float t = PosLogic::GetTime(from, result.holderPosition);
    card->SetPos(from, result.holderPosition);
    posLogic->AddCardToHolderPositionFix(true, result.insertIndex, card);

    Scheduler* scheduler = env_.runtime ? &env_.runtime->scheduler : nullptr;
    if (result.resultState != ResultState::CardMerged) {
        const bool over = result.resultState == ResultState::CardAddedGameOver;
        // The flag stops further picks during the flight, while the failure event waits until the
        // card has landed.
        if (over) IsGameOver = true;
        auto land = [this, card, over] {
            card->cardStatusForAnimationOnly = CardStatus::InHolder;
            if (over) OnLevelFaild();
        };
        if (scheduler) {
            scheduler->After(this, t, land);
        } else {
            land();
        }
        return;
    }

    // The board counts as passed from here on, but OnLevelPassed waits until MatchSequence has
    // collected the cards.
    if (remainingCards.empty()) IsLevelPassed = true;
    const bool special = !result.cardMerged.empty() && result.cardMerged.front()->isSpecialCard;
    if (gameplay) {
        if (GameCompleteData::SubLevelProgress* progress =
                gameplay->gameCompleteData.GetCurrentSubLevelData()) {
            (special ? progress->specialCardsCollected : progress->normalCardsCollected)
                .push_back(card->spriteWithId);
            // The casts keep the division from truncating: 9 completed of 36 cards gives 0.25. A
            // board without cards reports 0.
            progress->progress = allCards.empty() ? 0.0f
                                                  : static_cast<float>(completedCards.size()) /
                                                        static_cast<float>(allCards.size());
        }
    }
    if (scheduler) {
        // The extra 0.1 seconds lets the flight end before the match plays. The result is captured
        // by value, because the reference may be gone by the time the task runs.
        scheduler->After(this, t + 0.1f, [this, result] { MatchSequence(result); });
    } else {
        MatchSequence(result);
    }
}

// Plays a match in two stages: the matched cards swell to 1.3 times their size and settle back
// over 0.2 seconds, then collect removes them and raises the events.
void QivoGameLogic::MatchSequence(Result result) {
    result.lastCardAdded->cardStatusForAnimationOnly = CardStatus::InHolder;
    TweenService* tweens = env_.runtime ? &env_.runtime->tweens : nullptr;
    if (tweens) {
        for (CardView* c : result.cardMerged) {
            Node* images = c->imageParent;
            const Vec3 base = images->LocalScale();
            images->SetLocalScale(base * 1.3f);
            TweenScale(*tweens, images, base, 0.2f).SetEase(Ease::InOutBack);
        }
    }
    auto collect = [this, result, tweens] {
        if (gameplay) gameplay->PlayCardCollectSound();
        const bool special = !result.cardMerged.empty() && result.cardMerged.front()->isSpecialCard;
        for (CardView* c : result.cardMerged) {
            if (gameplay) gameplay->SpawnCollectEffect(c->CentreWorld());
            Node* images = c->imageParent;
            // The swell lasts as long as the wait before this stage, so it may still be running.
            // It is stopped and the scale set to 1, which makes the shrink start from full size.
            if (tweens) tweens->Kill(images);
            images->SetLocalScale({1.0f, 1.0f, 1.0f});
            EnsurePosLogic();
            posLogic->AddCardToHolderPositionFix(false, 0, c);
            cardClickedOrder.erase(std::remove(cardClickedOrder.begin(), cardClickedOrder.end(), c),
                                   cardClickedOrder.end());
            Node* rt = c->GetRT();
            if (tweens) {
                // The node is switched off only after the shrink ends, or the card would vanish
                // without it.
                TweenScale(*tweens, images, {0.0f, 0.0f, 0.0f}, 0.2f).OnComplete([rt] {
                    rt->SetActive(false);
                });
            } else {
                images->SetLocalScale({0.0f, 0.0f, 0.0f});
                rt->SetActive(false);
            }
        }
        if (gameplay) {
            gameplay->Trigger3CardMatched(result.cardMerged);
            if (special) gameplay->TriggerRewardSpecialCardMatched(result.cardMerged);
        }
        // If two matches overlap, the earlier one still finds the other's cards in the position
        // logic and stays silent. The one that empties it announces the win.
        if (IsLevelPassed && posLogic->cardsForHolderPosition.empty()) {
            if (env_.runtime) {
                // 0.3 seconds is longer than the 0.2 second shrink, so the cards are gone before
                // the event is raised.
                env_.runtime->scheduler.After(this, 0.3f, [this] { OnLevelPassed(); });
            } else {
                OnLevelPassed();
            }
        }
    };
    if (env_.runtime) {
        env_.runtime->scheduler.After(this, 0.2f, collect);
    } else {
        collect();
    }
}

void QivoGameLogic::OnLevelPassed() {
    if (gameplay) gameplay->TriggerAllCardFinished(levelData, subLevel);
}

void QivoGameLogic::OnLevelFaild() {
    if (gameplay) gameplay->TriggerGameFailed(gameplay->gameCompleteData);
}

// Without a runtime the time step is 0, so the position logic is called but no time passes for it.
void QivoGameLogic::MyUpdate() {
    if (!posLogic) return;
    const float dt = env_.runtime ? env_.runtime->clock.DeltaTime() : 0.0f;
    posLogic->MyUpdate(dt, env_.movementCurve);
}

}  // namespace lw
