#include "tilematch/QivoGamePlayWorld.h"

#include <string>

#include "tilematch/BoardCamera.h"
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
    // The cloth-covered table under the board and the holder tray with its pockets: far behind
    // every card (cards lie at depths 0 to 60 × layers), so a card flying to the holder is always
    // drawn over the tray. The backdrop around them is the board camera's background colour.
    // The table: a plain rectangle (one solid fill, cheap to draw) with its corners rounded by four
    // small pictures in the backdrop's colour.
    Sprite(s, root, "Table", "", {0.0f, kTableCentreY, 8998.0f}, {kTableWidth, kTableHeight},
           {0.52f, 0.67f, 0.74f, 1.0f});
    for (int k = 0; k < 4; ++k) {
        // Top-left, top-right, bottom-right, bottom-left: the picture turned a quarter each time.
        const float sx = (k == 1 || k == 2) ? 1.0f : -1.0f, sy = k < 2 ? 1.0f : -1.0f;
        Node* corner = Sprite(s, root, "TableCorner", "round_corner",
                              {sx * (0.5f * kTableWidth - 0.5f * kTableCorner),
                               kTableCentreY + sy * (0.5f * kTableHeight - 0.5f * kTableCorner), 8997.5f},
                              {kTableCorner, kTableCorner}, BoardCamera::kBackdrop);
        corner->SetLocalRotation(glm::angleAxis(-1.5707963f * static_cast<float>(k), Vec3{0.0f, 0.0f, 1.0f}));
    }
    const Vec2 visualCentre = CardView::kVisualCentre;
    Sprite(s, root, "HolderTray", "tile_face",
           {-4.827f + 4.2f + visualCentre.x, -7.406f + visualCentre.y, 8997.0f}, {10.3f, kTrayHeight},
           {0.42f, 0.27f, 0.17f, 1.0f});
    // A card's picture lies up and to the right of its anchor cell (CardView::kVisualCentre): the
    // boards are moved back by that much sideways, so the map's columns 5 to 65 sit centred on the
    // table, and lifted a little, so that its rows 0 to 67 (row 0 only for cards laid back from the
    // holder) stay between the tray and the table's top edge.
    levelsRoot = s.CreateNode("Levels", root);
    levelsRoot->SetLocalPosition({-visualCentre.x, kBoardLift, 0.0f});
    tileParentForAnimation = s.CreateNode("TileParentForAnimation", root);
    // The shuffle turns the cards about the boards' origin, in the boards' own space.
    shuffleParent = s.CreateNode("ShuffleParent", levelsRoot);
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
