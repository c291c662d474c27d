#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "tilematch/SpecialCardEffectBase.h"
#include "tilematch/Types.h"

namespace lw {

class TweenService;

// The slot-machine reveal of one card: while prepared, the card's face is hidden and cannot be
// tapped and a reel (a vertical strip of face images in a scroll view) stands in its place;
// DisplayCardEffect spins the reel from scroll position 0 to 1 over 2 s with a cubic ease-out and
// then releases it, showing the face again. The reel is plain data (`Reel`) that the renderer
// draws over the card. The strip's first image is the card's own face, in view at position 1.
// Owned by its card (`effectBase`).
class SlotMachineEffect : public SpecialCardEffectBase {
public:
    static constexpr float kSpinSeconds = 2.0f;

    // The reel: its scroll view (shown, scale, vertical scroll position 0 to 1) and its strip.
    struct Reel {
        bool scrollViewShown = true;
        float scale = 1.0f;
        float verticalNormalizedPosition = 0.0f;
        std::vector<const FaceSprite*> strip;
    };

    // What every reel needs: the tween service, the normal face images the shared cycle is made
    // from (read once, when the first reel of the run is prepared) and the reel template
    // (its strip length). All must outlive the effect.
    struct Context {
        TweenService* tweens = nullptr;
        const std::vector<FaceSprite>* normalFaceImages = nullptr;
        const Reel* reelTemplate = nullptr;
    };

    SlotMachineEffect(Card& card, const Context& context);
    // Kills a running spin; the card is not called back.
    ~SlotMachineEffect() override;

    void PrepareForSlotMachineEffect() override;
    void DisplayCardEffect() override;
    void ReleaseReources() override;

    // The reel's scroll view, inside objectInstance; null when no reel exists.
    Reel* scrollRect = nullptr;
    // The reel object made from the template; null before Prepare and after Release.
    std::unique_ptr<Reel> objectInstance;

    // The shared endless cycle over the normal face images (`circularArray`): made by the first
    // PrepareForSlotMachineEffect of the run and kept; each call returns the next image.
    static const FaceSprite* NextSharedImage();
    static bool HasSharedCycle();
    // Forgets the shared cycle (for a fresh run in tests).
    static void ResetSharedCycle();

private:
    Context context_;
    bool spinning_ = false;
};

}  // namespace lw
