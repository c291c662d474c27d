#pragma once
#include <functional>
#include <vector>

#include "platform/base/Math.h"

namespace lw {

class CardView;

// Moves the cards that fly to the holder and sit in it, once per frame: a flying card follows the
// motion curve from v1 to v2; a card in the holder slides toward its rest position (the row's
// slot for its place in the list) at 15 units per second, so cards close a gap when a triple
// leaves. Made by the board on its first card move and owned by it.
class PosLogic {
public:
    static constexpr float distancePerSecSpeed = 30.0f;

    std::vector<CardView*> cardsForHolderPosition;
    Vec3 startPos{-4.827f, -7.406f, 0.0f};
    CardView* temp = nullptr;
    Vec3 space{1.4f, 0.0f, 0.0f};

    // add: take the card out of the list if present and insert it at `index` (clamped to the
    // list); otherwise only take it out.
    void AddCardToHolderPositionFix(bool add, int index, CardView* cardView);
    int Count() const { return static_cast<int>(cardsForHolderPosition.size()); }
    // Distance between the two points in the plane / 30 + 0.1 s.
    static float GetTime(Vec3 pos1, Vec3 pos2);
    // Rest position of list place i: startPos + i·space.
    Vec3 RestPosition(int i) const { return startPos + space * static_cast<float>(i); }

    // One frame of motion; `curve` maps flight progress 0..1 to 0..1 (linear when empty).
    void MyUpdate(float deltaTime, const std::function<float(float)>& curve);
};

}  // namespace lw
