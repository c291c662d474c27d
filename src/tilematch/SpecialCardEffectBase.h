#pragma once

#include "tilematch/Types.h"

namespace lw {

// A reveal effect attached to one card. The card owns its effect (`effectBase`) and offers the
// effect the few things it changes through `Card`, which the board's CardView implements.
class SpecialCardEffectBase {
public:
    // The card side of an effect.
    class Card {
    public:
        virtual ~Card() = default;
        // The face dealt to the card.
        virtual const FaceSprite* EffectFace() const = 0;
        virtual void SetEffectTapEnabled(bool enabled) = 0;
        virtual void SetEffectFaceShown(bool shown) = 0;
        // The effect has finished: the card clears its `effectBase`. Called last by
        // ReleaseReources; the card may destroy the effect inside this call.
        virtual void OnEffectReleased() = 0;
    };

    explicit SpecialCardEffectBase(Card& card) : cardView(&card) {}
    virtual ~SpecialCardEffectBase() = default;
    SpecialCardEffectBase(const SpecialCardEffectBase&) = delete;
    SpecialCardEffectBase& operator=(const SpecialCardEffectBase&) = delete;

    virtual void DisplayCardEffect() = 0;
    virtual void PrepareForSlotMachineEffect() = 0;
    virtual void ReleaseReources() = 0;

    Card* cardView;
};

}  // namespace lw
