#include "tilematch/CardView.h"

#include <glm/geometric.hpp>

#include "platform/base/TweenService.h"
#include "tilematch/CardGridNode.h"

namespace lw {

bool CardView::TapTarget::Click() {
    if (!interactable || !onClick) return false;
    if (inputGate && !inputGate()) return false;
    auto handler = onClick;
    handler();
    return true;
}

CardView::CardView(std::string cardName) : transform_(std::move(cardName)) {
    images_.SetParent(&transform_, false);
    effectPoint_.SetParent(&transform_, false);
}

CardView::~CardView() = default;

void CardView::UpdateSortingOrder() {
    if (cardData) cachedRT->localPosition.z = cardData->zValue;
}

void CardView::UpdateCardBlockTint() {
    const BlockData block = cardData ? cardData->blockData : BlockData::NoBlock;
    blockImage.shown = block.isBlocked;
    blockImage.alpha = kBlockTintAlpha;
    mainImage.shown = !block.isBlocked90Percent;
}

void CardView::UpdateCardBlockTintWithAnimation(TweenService& tweens) {
    const BlockData block = cardData ? cardData->blockData : BlockData::NoBlock;
    // A newer tint replaces a fade still running, so its end step cannot undo this one.
    tweens.Kill(&blockImage);
    CardImage* overlay = &blockImage;
    CardImage* face = &mainImage;
    if (block.isBlocked) {
        overlay->alpha = 0.0f;
        overlay->shown = true;
        face->shown = true;
        const bool hideFace = block.isBlocked90Percent;
        tweens
            .To<float>(
                overlay, [overlay] { return overlay->alpha; }, [overlay](float a) { overlay->alpha = a; },
                kBlockTintAlpha, kBlockTintSeconds)
            .OnComplete([face, hideFace] { face->shown = !hideFace; });
    } else {
        face->shown = true;
        overlay->alpha = kBlockTintAlpha;
        tweens
            .To<float>(
                overlay, [overlay] { return overlay->alpha; }, [overlay](float a) { overlay->alpha = a; },
                0.0f, kBlockTintSeconds)
            .OnComplete([overlay] { overlay->shown = false; });
    }
}

void CardView::DisplayAsBlockCard(bool blocked) {
    blockImage.shown = blocked;
    blockImage.alpha = kBlockTintAlpha;
}

void CardView::SetPos(Vec3 from, Vec3 to) {
    v1 = from;
    v2 = to;
    totalDistance = glm::distance(Vec2{from.x, from.y}, Vec2{to.x, to.y});
    totalTime = 0.0f;
    // A card already on its slot arrives at once instead of dividing by zero.
    rate = totalDistance > 0.0f ? 1.0f / (totalDistance / 30.0f) : 1.0e6f;
}

void CardView::AddData(const SpriteWithId& face) {
    uniqueId = face.id;
    mainImage.sprite = face.sprite;
    spriteWithId = face;
    isSpecialCard = face.isSpecial;
}

void CardView::Init(const SlotMachineEffect::Context& context) {
    effectBase = std::make_unique<SlotMachineEffect>(*this, context);
}

void CardView::PrepareForSlotMachineEffect() {
    if (effectBase) effectBase->PrepareForSlotMachineEffect();
}

void CardView::DisplayCardEffect() {
    if (effectBase) effectBase->DisplayCardEffect();
}

void CardView::OnEffectReleased() { releasedEffect_ = std::move(effectBase); }

}  // namespace lw
