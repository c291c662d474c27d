/*
 * Covers a card with a reel of face images, scrolls it to the card's own face and then gives the
 * card back. PrepareForSlotMachineEffect builds the reel and must come before DisplayCardEffect,
 * whose tween moves it and calls ReleaseReources at the end. The reels draw their images from one
 * cycle shared by all effects, so each strip continues where the previous one stopped.
 */
#include "tilematch/SlotMachineEffect.h"

#include <optional>

#include "platform/base/TweenService.h"

namespace lw {
namespace {

// The shared image cycle. It holds copies of the images, so it stays valid when the catalogue it
// was made from goes away.
struct ImageCycle {
    std::vector<FaceSprite> images;
    std::size_t next = 0;
};

std::optional<ImageCycle>& SharedCycle() {
    static std::optional<ImageCycle> cycle;
    return cycle;
}

}  // namespace

SlotMachineEffect::SlotMachineEffect(Card& card, const Context& context)
    : SpecialCardEffectBase(card), context_(context) {}

SlotMachineEffect::~SlotMachineEffect() {
    // The tween's callbacks capture this object and must not run after it is gone.
    if (spinning_ && context_.tweens) context_.tweens->Kill(this);
}

const FaceSprite* SlotMachineEffect::NextSharedImage() {
    auto& cycle = SharedCycle();
    if (!cycle || cycle->images.empty()) return nullptr;
    // The address stays valid until ResetSharedCycle, since the images are not changed after the
    // cycle is filled.
    const FaceSprite* image = &cycle->images[cycle->next];
    // With 3 images the positions run 0, 1, 2, 0.
    cycle->next = (cycle->next + 1) % cycle->images.size();
    return image;
}

bool SlotMachineEffect::HasSharedCycle() { return SharedCycle().has_value(); }

void SlotMachineEffect::ResetSharedCycle() { SharedCycle().reset(); }

void SlotMachineEffect::PrepareForSlotMachineEffect() {
    auto& cycle = SharedCycle();
    // The cycle is made even without any images; it then stays empty and the strip gets null
    // entries.
    if (!cycle) {
        cycle.emplace();
        if (context_.normalFaceImages) cycle->images = *context_.normalFaceImages;
    }
    cardView->SetEffectTapEnabled(false);
    cardView->SetEffectFaceShown(false);
    // Copying the template fixes the strip's length; without one the strip is empty and the spin
    // shows no images.
    objectInstance = std::make_unique<Reel>(context_.reelTemplate ? *context_.reelTemplate : Reel{});
    scrollRect = objectInstance.get();
    scrollRect->scrollViewShown = true;
    scrollRect->scale = 1.0f;
    scrollRect->verticalNormalizedPosition = 0.0f;
    for (const FaceSprite*& image : scrollRect->strip) image = NextSharedImage();
    // Replaces an image already drawn from the cycle, so a strip of 5 still advances the cycle by
    // 5.
    if (!scrollRect->strip.empty()) scrollRect->strip.front() = cardView->EffectFace();
}

void SlotMachineEffect::DisplayCardEffect() {
    spinning_ = true;
    context_.tweens
        ->Value<float>(this, 0.0f, 1.0f, kSpinSeconds,
                       [this](float value) {
                           cardView->SetEffectFaceShown(false);
                           if (scrollRect) scrollRect->verticalNormalizedPosition = value;
                       })
        .SetEase(Ease::OutCubic)
        .OnComplete([this] {
            // Cleared before the release, which may destroy this effect: the destructor then does
            // not kill the tween that is just completing.
            spinning_ = false;
            ReleaseReources();
        });
}

void SlotMachineEffect::ReleaseReources() {
    cardView->SetEffectFaceShown(true);
    if (scrollRect) scrollRect->scrollViewShown = false;
    scrollRect = nullptr;
    objectInstance.reset();
    cardView->SetEffectTapEnabled(true);
    cardView->OnEffectReleased();  // may destroy this effect: nothing may follow
}

}  // namespace lw
