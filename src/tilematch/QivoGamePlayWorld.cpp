#include "tilematch/QivoGamePlayWorld.h"

#include <string>

#include "tilematch/CardView.h"

namespace lw {

namespace {

Node* Sprite(Scene& scene, Node* parent, const char* name, const char* sprite, Vec3 at, Vec2 size,
             Color colour) {
    Node* node = scene.CreateNode(name, parent);
    node->SetLocalPosition(at);
    SpriteVisual visual;
    visual.sprite = sprite;
    visual.size = size;
    visual.color = colour;
    node->visual = visual;
    return node;
}

}  // namespace

QivoGamePlayWorld::QivoGamePlayWorld() : scene(std::make_unique<Scene>()) {
    Scene& s = *scene;
    root = s.CreateNode("QivoGameWorld");
    root->SetLocalScale({1.0f, 1.0f, -1.0f});
    // The backdrop, the cloth-covered table under the board and the holder tray with its pockets:
    // far behind every card (cards lie at depths 0 to 60 × layers), so a card flying to the holder
    // is always drawn over the tray.
    Sprite(s, root, "Backdrop", "", {0.0f, 0.0f, 9000.0f}, {60.0f, 60.0f}, {0.93f, 0.88f, 0.80f, 1.0f});
    Sprite(s, root, "TableShadow", "tile_shadow", {0.12f, -0.55f, 8999.0f},
           {kTableWidth + 0.8f, kTableHeight + 0.8f}, {0.0f, 0.0f, 0.0f, 0.35f});
    Sprite(s, root, "Table", "tile_face", {0.0f, -0.4f, 8998.0f}, {kTableWidth, kTableHeight},
           {0.55f, 0.71f, 0.78f, 1.0f});
    const Vec2 visualCentre = CardView::kVisualCentre;
    Sprite(s, root, "HolderTray", "tile_face",
           {-4.827f + 4.2f + visualCentre.x, -7.406f + visualCentre.y, 8997.0f}, {10.3f, 1.9f},
           {0.42f, 0.27f, 0.17f, 1.0f});
    levelsRoot = s.CreateNode("Levels", root);
    tileParentForAnimation = s.CreateNode("TileParentForAnimation", root);
    shuffleParent = s.CreateNode("ShuffleParent", root);
    mergeBox = s.CreateNode("MergeBox", root);
    for (std::size_t k = 0; k < holderSlots.size(); ++k) {
        Node* slot = s.CreateNode("Holder-" + std::to_string(k), tileParentForAnimation);
        slot->SetLocalPosition({-4.827f + 1.4f * static_cast<float>(k), -7.406f, 0.0f});
        // The empty slot: a dark pocket the card drops into.
        Sprite(s, slot, "Pocket", "tile_face", {visualCentre.x, visualCentre.y, 8996.0f}, {1.28f, 1.32f},
               {0.30f, 0.19f, 0.12f, 1.0f});
        holderSlots[k] = slot;
        rectTransformOfHolder.push_back(slot);
    }
}

}  // namespace lw
