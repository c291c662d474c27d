#pragma once
#include <vector>

#include "app/window/GlApi.h"
#include "app/window/SpriteAtlas.h"
#include "app/window/SpriteBatch.h"

namespace lw {

class Camera;
class Node;
struct SpriteVisual;
class Scene;

// Draws a scene of flat sprites (the puzzle board) through its camera, back to front: every shown
// node with a sprite visual, ordered by its distance along the camera's view, nodes at the same
// distance in tree order (so a card's shadow, edge, face and picture, all at the card's depth, are
// drawn in that order and over whatever lies behind the card). No depth buffer: the order is the
// picture. An opaque plain-coloured sprite square on the screen is filled as a rectangle (a
// scissored clear) instead of shaded pixel by pixel. Knows no game rule. Owned by the renderer.
class FlatSceneRenderer {
public:
    FlatSceneRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch);

    void Draw(const Scene& scene, const Camera& camera);
    // Sprites drawn by the last Draw.
    int SpritesDrawn() const { return drawn_; }

private:
    struct Item {
        const Node* node;
        float depth;  // along the view, larger is farther
    };
    void Collect(const Node& node, const Camera& camera);
    // Draws an opaque plain sprite square on the screen as a filled rectangle; false when it is not one.
    bool FillSolid(const Node& node, const SpriteVisual& sprite, const Camera& camera);

    const GlApi& gl_;
    SpriteAtlas& atlas_;
    SpriteBatch& batch_;
    std::vector<Item> items_;
    int drawn_ = 0;
};

}  // namespace lw
