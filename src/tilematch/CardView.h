#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "tilematch/BoardObject.h"
#include "tilematch/SlotMachineEffect.h"
#include "tilematch/SpecialCardEffectBase.h"
#include "tilematch/SpriteWithId.h"
#include "tilematch/Types.h"

namespace lw {

class CardGridNode;
class TweenService;
struct Holder;

// One card of the tile-match board: its transform (a child of its layer object on the board, of
// the animation parent in the holder), its image group with the face and the dark overlay, its tap
// target, the face dealt to it, where it is (board, holder, matched) and its flight to the holder.
// Owned by its board (QivoGameLogic); the board and the controller refer to it by pointer.
class CardView : public SpecialCardEffectBase::Card {
public:
    // An image of the card: shown or hidden, opacity, and for the face its sprite.
    struct CardImage {
        bool shown = true;
        float alpha = 1.0f;
        const FaceSprite* sprite = nullptr;
    };
    // The card's tap area. A tap reaches onClick only while the target is interactable and the
    // mini-game's input is on (`inputGate`, when set).
    struct TapTarget {
        bool interactable = true;
        std::function<void()> onClick;
        std::function<bool()> inputGate;
        // Returns true when the tap was delivered.
        bool Click();
    };

    static constexpr float kBlockTintAlpha = 0.3f;
    static constexpr float kBlockTintSeconds = 0.3f;

    explicit CardView(std::string cardName = {});
    ~CardView() override;
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    BoardObject* imageParent = &images_;
    CardImage mainImage;
    CardImage blockImage{false, kBlockTintAlpha, nullptr};
    CardGridNode* cardData = nullptr;
    TapTarget button;
    int uniqueId = 0;
    SpriteWithId spriteWithId;
    bool isSpecialCard = false;
    BoardObject* cachedRT = &transform_;
    CardStatus cardStatus = CardStatus::InGame;
    Holder* holder = nullptr;
    BoardObject* effectPos = &effectPoint_;
    Vec2 tempPosForShuffle{0.0f, 0.0f};
    int specificTileID = 1;
    bool isSlotMachineEffect = false;
    std::unique_ptr<SpecialCardEffectBase> effectBase;
    CardStatus cardStatusForAnimationOnly = CardStatus::InGame;
    // Optional sorting override; nothing in the mini-game sets it.
    std::optional<int> canvas;
    Vec3 v1{0.0f, 0.0f, 0.0f};
    Vec3 v2{0.0f, 0.0f, 0.0f};
    float totalDistance = 0.0f;
    float totalTime = 0.0f;
    float rate = 1.0f;

    BoardObject* GetRT() { return cachedRT; }
    // Local depth = cardData.zValue (x and y kept).
    void UpdateSortingOrder();
    // Overlay shown exactly when blocked (opacity 0.3); face shown exactly when not 90 % covered.
    void UpdateCardBlockTint();
    // The same change faded over 0.3 s (see the board's animated refresh).
    void UpdateCardBlockTintWithAnimation(TweenService& tweens);
    // Overlay shown exactly when `blocked`, opacity 0.3.
    void DisplayAsBlockCard(bool blocked);
    // A flight from v1 to v2 at 30 units per second: totalTime 0, rate = 1 / (distance / 30).
    void SetPos(Vec3 from, Vec3 to);
    // Deals a face: id, image, face record and special mark.
    void AddData(const SpriteWithId& face);

    // The reveal effect: Init gives the card a SlotMachineEffect made with `context`.
    void Init(const SlotMachineEffect::Context& context);
    void PrepareForSlotMachineEffect();
    void DisplayCardEffect();

    // SpecialCardEffectBase::Card
    const FaceSprite* EffectFace() const override { return mainImage.sprite; }
    void SetEffectTapEnabled(bool enabled) override { button.interactable = enabled; }
    void SetEffectFaceShown(bool shown) override { mainImage.shown = shown; }
    void OnEffectReleased() override;

private:
    BoardObject transform_;
    BoardObject images_{"Images"};
    BoardObject effectPoint_{"EffectPos"};
    // An effect released from inside its own call is kept alive until the call has returned.
    std::unique_ptr<SpecialCardEffectBase> releasedEffect_;
};

}  // namespace lw
