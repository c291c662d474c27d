/*
 * Deals the faces of the cards in play anew among those same cards and hides the exchange behind a
 * spinning animation. DisplayAnimation is the entry point: it runs PrepareShuffle and DoShuffle
 * before its first wait, so the new faces are in force before the cards move. The cards then hang
 * under a turning pivot until they are returned to their layers, re-sorted and tinted again.
 */
#include "tilematch/ShuffleAllTheCardsInGameplay.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include "platform/base/Ease.h"

#include "platform/base/Runtime.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGameLogic.h"
#include "tilematch/QivoGamePlayWorld.h"

namespace lw {

ShuffleAllTheCardsInGameplay::ShuffleAllTheCardsInGameplay(QivoGameLogic& board, Runtime& runtime,
                                                           std::function<void()> done)
    : qivoGameLogic(&board),
      mergeholderList(board.mergeholderList),
      holders(board.holders),
      onDone(std::move(done)),
      runtime_(runtime) {}

void ShuffleAllTheCardsInGameplay::PrepareShuffle() {
    remainingCards.clear();
    mapping.clear();
    for (CardView* card : qivoGameLogic->remainingCards) {
        if (card->cardStatus != CardStatus::InGame) continue;
        remainingCards.push_back(card);
        card->DisplayAsBlockCard(false);
        // The record is a copy whose id, image and special mark are overwritten with what the card
        // carries now, so the card receiving it gets all three together.
        SpriteWithId face = card->spriteWithId;
        face.id = card->uniqueId;
        face.sprite = card->mainImage.sprite;
        face.isSpecial = card->isSpecialCard;
        mapping.push_back(face);
    }
    SpriteScriptableWrapper::UniformShuffle(mapping, runtime_.random);
}

void ShuffleAllTheCardsInGameplay::DoShuffle() {
    // The mapping is a permutation of the same cards' faces, so the number of cards per face, and
    // with it the triples, stays unchanged.
    for (std::size_t i = 0; i < remainingCards.size() && i < mapping.size(); ++i) {
        remainingCards[i]->AddData(mapping[i]);
    }
}

Routine ShuffleAllTheCardsInGameplay::DisplayAnimation() {
    QivoGameLogic& board = *qivoGameLogic;
    QivoGameController* controller = board.gameplay;
    if (controller) controller->EnableInput(false);
    PrepareShuffle();
    DoShuffle();
    co_await NextFrame{};

    QivoGamePlayWorld* world = board.Environment().world;
    // Without a world a temporary pivot takes its place; it is destroyed after the loop that puts
    // the cards back under their layers.
    Node* ownPivot = world ? nullptr : board.GetScene().CreateNode("ShufflePivot");
    Node* pivot = world ? world->shuffleParent : ownPivot;
    float p = 0.0f;
    constexpr float kSpeed = 0.5f;
    float angle = 0.0f;
    for (CardView* card : remainingCards) {
        card->GetRT()->SetParent(pivot, true);
        const float r = angle * 3.14159265358979f / 180.0f;
        // A point on a circle of radius 3, shifted by the card offset: the first card has angle 0
        // and goes to (3, 0) minus the offset. Later angles add random steps in degrees.
        card->tempPosForShuffle = Vec2{3.0f * std::cos(r), 3.0f * std::sin(r)} - QivoGameLogic::cardOffset;
        angle += static_cast<float>(runtime_.random.Range(-360, 360));
    }
    co_await NextFrame{};

    for (;;) {
        // At 0.5 per second `p` needs 2 s to reach 1. The cards reach the circle by 0.3, stay
        // there until 0.7 and are home at 1; at 0.85 the return factor is (0.85 - 0.7) / 0.3 =
        // 0.5.
        p += runtime_.clock.DeltaTime() * kSpeed;
        pivot->SetLocalRotation(glm::angleAxis(
            glm::radians(720.0f * Evaluate(Ease::InOutCirc, std::min(p, 1.0f))), Vec3{0, 0, 1}));
        for (CardView* card : remainingCards) {
            Node* rt = card->GetRT();
            if (p > 0.5f) {
                // A card without a cell has its own position as the target and so stays put.
                const Vec3 cell = card->cardData ? card->cardData->GetPositionWithZ() : rt->LocalPosition();
                rt->SetLocalPosition(
                    Lerp(rt->LocalPosition(), cell, std::clamp((p - 0.7f) / 0.3f, 0.0f, 1.0f)));
            } else {
                const Vec3 out{card->tempPosForShuffle.x, card->tempPosForShuffle.y, 0.0f};
                rt->SetLocalPosition(Lerp(rt->LocalPosition(), out, std::clamp(p / 0.3f, 0.0f, 1.0f)));
            }
        }
        // Tested after the positions are set, so the last pass, with its factor clamped to 1,
        // lands the cards exactly on their cells and ends the pivot on two full turns.
        if (p > 1.0f) break;
        co_await NextFrame{};
    }

    for (CardView* card : remainingCards) {
        if (card->cardData && card->cardData->cardLayer) {
            card->GetRT()->SetParent(card->cardData->cardLayer->layerParent, true);
        }
    }
    // Undo the pivot's turn, so that the next shuffle starts from it at rest.
    pivot->SetLocalRotation(Quat{1.0f, 0.0f, 0.0f, 0.0f});
    if (ownPivot) board.GetScene().Destroy(ownPivot);
    board.SortCardsInAllLayers();
    // PrepareShuffle hid the blocked look, so it is worked out again once the cards are back in
    // their layers and sorted.
    for (CardView* card : remainingCards) card->UpdateCardBlockTint();
    if (controller) controller->EnableInput(true);
    // onDone may destroy this command; nothing of it is used afterwards.
    auto done = std::move(onDone);
    if (done) done();
}

}  // namespace lw
