/*
 * Keeps the holder's cards in order and places them frame by frame. List order decides a card's
 * slot, and its animation status decides whether it slides or follows the curve.
 */
#include "tilematch/PosLogic.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "tilematch/CardView.h"

namespace lw {

void PosLogic::AddCardToHolderPositionFix(bool add, int index, CardView* cardView) {
    auto& list = cardsForHolderPosition;
    list.erase(std::remove(list.begin(), list.end(), cardView), list.end());
    if (!add) return;
    // The clamp uses the size after removal: moving one of three cards to index 3 inserts it at 2,
    // the new end.
    const int at = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + at, cardView);
}

float PosLogic::GetTime(Vec3 pos1, Vec3 pos2) {
    // Depth is ignored. Points 6 units apart give 6 / 30 + 0.1 = 0.3 s, and equal points still
    // give 0.1 s.
    return glm::distance(Vec2{pos1.x, pos1.y}, Vec2{pos2.x, pos2.y}) / distancePerSecSpeed + 0.1f;
}

void PosLogic::MyUpdate(float deltaTime, const std::function<float(float)>& curve) {
    for (std::size_t i = 0; i < cardsForHolderPosition.size(); ++i) {
        CardView* card = cardsForHolderPosition[i];
        temp = card;
        Node* rt = card->GetRT();
        if (card->cardStatusForAnimationOnly == CardStatus::InHolder) {
            rt->SetLocalPosition(MoveTowards(rt->LocalPosition(), RestPosition(static_cast<int>(i)),
                                             distancePerSecSpeed * 0.5f * deltaTime));
        } else {
            // Position uses the progress before this frame's step, so a flight starting at 0 is
            // first drawn at v1.
            const float c = curve ? curve(card->totalTime) : Clamp01(card->totalTime);
            rt->SetLocalPosition(card->v1 + (card->v2 - card->v1) * c);
            card->totalTime += deltaTime * card->rate;
        }
    }
    temp = nullptr;
}

}  // namespace lw
