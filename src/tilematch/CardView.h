#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Node.h"
#include "tilematch/SlotMachineEffect.h"
#include "tilematch/SpecialCardEffectBase.h"
#include "tilematch/SpriteWithId.h"
#include "tilematch/Types.h"

namespace lw {

class CardGridNode;
class Scene;
class TweenService;
struct Holder;

// One card of the tile-match board: its scene node (a child of its layer object on the board, of
// the animation parent in the holder), its image group with the face and the dark overlay, its tap
// target, the face dealt to it, where it is (board, holder, matched) and its flight to the holder.
// Owned by its board (QivoGameLogic); the board and the controller refer to it by pointer.
//
// On screen a card is a tile with depth, drawn from the nodes under its image group: a soft shadow
// falling on what lies below, a darker edge, a lighter face, the face picture, the slot-machine
// reel while it spins, all darkened while the card is blocked. The node sits on the anchor cell;
// the tile covers the card footprint (10 × 9 cells, 1.4 × 1.44 units) to its upper right, so what
// is drawn agrees with the blocking windows. The images are plain records the game changes;
// SyncNodes copies them onto the picture nodes once a frame, before drawing.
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
    // The overlay's ink: a blocked card is drawn as if this lay over it at blockImage's opacity.
    inline static const Color kBlockInk{0.05f, 0.06f, 0.12f, 1.0f};
    // The card footprint and the centre of the tile from the anchor cell's centre.
    inline static const Vec2 kFootprint{1.4f, 1.44f};
    inline static const Vec2 kVisualCentre{0.63f, 0.64f};

    // Makes the card's nodes in `scene` under `parent` (null: the scene's root).
    CardView(Scene& scene, Node* parent, std::string cardName = {});
    ~CardView() override;
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    Node* imageParent = nullptr;
    CardImage mainImage;
    CardImage blockImage{false, kBlockTintAlpha, nullptr};
    CardGridNode* cardData = nullptr;
    TapTarget button;
    int uniqueId = 0;
    SpriteWithId spriteWithId;
    bool isSpecialCard = false;
    Node* cachedRT = nullptr;
    CardStatus cardStatus = CardStatus::InGame;
    Holder* holder = nullptr;
    Node* effectPos = nullptr;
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

    Node* GetRT() const { return cachedRT; }
    // The tile's centre in world space (where a tap on the card lands and the hand points).
    Vec3 CentreWorld() const { return effectPos->Position(); }
    // Copies the face, the overlay and the reel onto the card's picture nodes.
    void SyncNodes();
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
    Scene* scene_;
    const FaceSprite* syncedFace_ = nullptr;
    Node* pictureNode_ = nullptr;
    Node* reelNodes_[2] = {nullptr, nullptr};
    Node* tileNode_ = nullptr;
    // An effect released from inside its own call is kept alive until the call has returned.
    std::unique_ptr<SpecialCardEffectBase> releasedEffect_;
};

}  // namespace lw
