/*
 * Turns a click on the screen into a click on the card under it, by a ray through the board camera
 * into the scene.
 */
#include "tilematch/BoardTapArea.h"

#include "platform/scene/Scene.h"
#include "tilematch/BoardCamera.h"
#include "tilematch/CardView.h"

namespace lw {

BoardTapArea::BoardTapArea(std::string widgetName, const Scene& scene, BoardCamera& camera,
                           const UIRoot* root)
    : Widget(std::move(widgetName)), scene_(scene), camera_(camera), root_(root) {
    StretchToParent();
    raycastTarget = true;
}

CardView* BoardTapArea::CardAt(Vec2 screen) const {
    if (root_) camera_.Fit(*root_);
    const auto hit = scene_.Pick(camera_.ScreenPointToRay(screen));
    // Relies on userData of a pickable node being null or a CardView; the cast checks nothing.
    return hit && hit->node ? static_cast<CardView*>(hit->node->userData) : nullptr;
}

void BoardTapArea::OnPointerClick(const PointerEvent& e) {
    if (CardView* card = CardAt(e.position)) card->button.Click();
}

}  // namespace lw
