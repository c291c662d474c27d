#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {

// The mini-game's world: its own scene graph (drawn through the board camera over the factory) and
// its fixed objects in it: the animation parent with the seven holder slot objects (at the rest
// places −4.827 + 1.4·k, −7.406), the shuffle pivot, the merge box kept above the board, and the
// parent the boards' level objects hang under. Depths follow the mini-game's rule that a smaller
// depth is nearer the viewer: the root mirrors z, so that a camera looking along −Z (every camera
// of the scene graph) sees them that way. Owned by the controller.
struct QivoGamePlayWorld {
    // The board table's size (world units) and the holder tray's, drawn behind the cards.
    static constexpr float kTableWidth = 10.8f;
    static constexpr float kTableHeight = 13.2f;
    static constexpr float kTableCentreY = -0.4f;
    static constexpr float kTableCorner = 0.8f;  // radius of its rounded corners
    static constexpr float kTrayHeight = 1.56f;
    // How far the boards' level objects stand above the world's origin.
    static constexpr float kBoardLift = 0.12f;

    QivoGamePlayWorld();
    QivoGamePlayWorld(const QivoGamePlayWorld&) = delete;
    QivoGamePlayWorld& operator=(const QivoGamePlayWorld&) = delete;

    std::unique_ptr<Scene> scene;
    Node* root = nullptr;
    // The animation parent (the controller's tileParentForAnimation).
    Node* tileParentForAnimation = nullptr;
    std::array<Node*, 7> holderSlots{};
    // rectTransformOfHolder: the seven slot objects, left to right.
    std::vector<Node*> rectTransformOfHolder;
    Node* shuffleParent = nullptr;
    Node* mergeBox = nullptr;
    // Where the boards' level objects are placed (each board makes its own level object).
    Node* levelsRoot = nullptr;

    // Slot k, or null when k is outside the row.
    Node* HolderSlot(int k) const {
        return k >= 0 && static_cast<std::size_t>(k) < rectTransformOfHolder.size()
                   ? rectTransformOfHolder[static_cast<std::size_t>(k)]
                   : nullptr;
    }
};

}  // namespace lw
