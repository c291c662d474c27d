#include "tilematch/CardView.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/base/TweenService.h"
#include "platform/scene/Scene.h"
#include "tilematch/CardGridNode.h"

namespace lw {

bool CardView::TapTarget::Click() {
    if (!interactable || !onClick) return false;
    if (inputGate && !inputGate()) return false;
    auto handler = onClick;
    handler();
    return true;
}

namespace {

Node* Picture(Scene& scene, Node* parent, const char* name, const char* sprite, Vec2 at, Vec2 size,
              Color colour) {
    Node* node = scene.CreateNode(name, parent);
    node->SetLocalPosition({at.x, at.y, 0.0f});
    SpriteVisual visual;
    visual.sprite = sprite;
    visual.size = size;
    visual.color = colour;
    node->visual = visual;
    return node;
}

std::string PictureName(const FaceSprite* face) { return face ? face->PictureName() : std::string(); }

}  // namespace

CardView::CardView(Scene& scene, Node* parent, std::string cardName) : scene_(&scene) {
    cachedRT = scene.CreateNode(std::move(cardName), parent);
    Collider tap;
    tap.center = {kVisualCentre.x, kVisualCentre.y, 0.0f};
    tap.halfExtents = {0.5f * kFootprint.x, 0.5f * kFootprint.y, 0.05f};
    cachedRT->collider = tap;
    cachedRT->userData = this;
    imageParent = scene.CreateNode("Images", cachedRT);
    imageParent->SetLocalPosition({kVisualCentre.x, kVisualCentre.y, 0.0f});
    effectPos = scene.CreateNode("EffectPos", cachedRT);
    effectPos->SetLocalPosition({kVisualCentre.x, kVisualCentre.y, 0.0f});
    // Drawn in this order, all at the card's depth: the tile (its shadow, edge and face in one
    // picture, so a software renderer fills each pixel once for them), picture, reel. A blocked
    // card's dark overlay is a tint of these (no extra layer to fill).
    tileNode_ =
        Picture(scene, imageParent, "Tile", "card_tile", {0.06f, -0.09f}, {1.62f, 1.66f}, Color{1.0f});
    pictureNode_ = Picture(scene, imageParent, "Picture", "", {0.0f, 0.05f}, {1.02f, 1.02f}, Color{1.0f});
    for (int i = 0; i < 2; ++i) {
        reelNodes_[i] = Picture(scene, imageParent, i == 0 ? "Reel-0" : "Reel-1", "", {0.0f, 0.05f},
                                {1.02f, 1.02f}, Color{1.0f});
        reelNodes_[i]->SetActive(false);
    }
    SyncNodes();
}

CardView::~CardView() {
    if (cachedRT) scene_->Destroy(cachedRT);
}

void CardView::SyncNodes() {
    // The overlay's ink laid over the card at its opacity, as a multiplying tint.
    const float dark = blockImage.shown ? Clamp01(blockImage.alpha) : 0.0f;
    const Color tint{1.0f - dark * (1.0f - kBlockInk.r), 1.0f - dark * (1.0f - kBlockInk.g),
                     1.0f - dark * (1.0f - kBlockInk.b), 1.0f};
    pictureNode_->SetActive(mainImage.shown && mainImage.sprite != nullptr);
    if (SpriteVisual* v = pictureNode_->Sprite()) {
        if (mainImage.sprite != syncedFace_) {
            syncedFace_ = mainImage.sprite;
            v->sprite = PictureName(syncedFace_);
        }
        v->color = {tint.r, tint.g, tint.b, mainImage.alpha};
    }
    if (SpriteVisual* v = tileNode_->Sprite()) v->color = tint;
    // The reel: the strip seen through the card's window. The window shows the strip at a
    // continuous index (the first image at scroll position 1, the last at 0); the two images in view
    // are squashed towards the window's edges like the faces of a turning drum.
    const SlotMachineEffect* reel = dynamic_cast<const SlotMachineEffect*>(effectBase.get());
    const SlotMachineEffect::Reel* view = reel ? reel->scrollRect : nullptr;
    if (!view || !view->scrollViewShown || view->strip.empty()) {
        reelNodes_[0]->SetActive(false);
        reelNodes_[1]->SetActive(false);
        return;
    }
    const float last = static_cast<float>(view->strip.size() - 1);
    const float at = (1.0f - Clamp01(view->verticalNormalizedPosition)) * last;
    const int first = static_cast<int>(std::floor(at));
    constexpr float kWindow = 1.02f;
    for (int i = 0; i < 2; ++i) {
        const int k = first + i;
        Node* node = reelNodes_[i];
        if (k < 0 || k > static_cast<int>(last)) {
            node->SetActive(false);
            continue;
        }
        const float d = at - static_cast<float>(k);  // > 0: above the window's centre
        const float height = 1.0f - std::fabs(d);
        const FaceSprite* image = view->strip[static_cast<std::size_t>(k)];
        node->SetActive(height > 0.01f && image);
        node->SetLocalPosition({0.0f, 0.05f + 0.5f * d * kWindow, 0.0f});
        node->SetLocalScale({view->scale, view->scale * height, 1.0f});
        if (SpriteVisual* v = node->Sprite(); v && image) {
            v->sprite = PictureName(image);
            v->color = tint;
        }
    }
}

void CardView::UpdateSortingOrder() {
    if (!cardData) return;
    Vec3 p = cachedRT->LocalPosition();
    p.z = cardData->zValue;
    cachedRT->SetLocalPosition(p);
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
