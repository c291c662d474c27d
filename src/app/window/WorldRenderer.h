#pragma once
#include <map>
#include <memory>

#include <glm/mat4x4.hpp>

#include "app/window/GlApi.h"
#include "app/window/ShaderProgram.h"
#include "app/window/SpriteBatch.h"
#include "platform/scene/Types.h"

namespace lw {

class Camera;
class Node;
class Scene;

// Draws a scene graph through a camera: every mesh visual of a shown node as flat-lit low-poly
// primitives in their own colours (a warm sun from the upper left, a sky and ground ambient, and a
// light haze towards the sky colour in the distance), a soft round shadow on the ground under
// every small object that stands on its own (the movers: workers, vehicles, goods), and sprite
// visuals from the atlas, flat or facing the camera. Knows no game rule. Owned by the renderer.
class WorldRenderer {
public:
    // The colour the haze fades to; the renderer clears the sky with it.
    static constexpr Color kSkyColour{0.70f, 0.84f, 0.93f, 1.0f};
    // Objects whose footprint is below this many world units across get a ground shadow.
    static constexpr float kShadowMaxSize = 8.0f;

    WorldRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws `scene` through `camera` into the current viewport, after clearing the depth buffer;
    // with `withSky`, a soft sky gradient behind it wherever no solid is.
    void Draw(const Scene& scene, const Camera& camera, bool withSky);

    // Triangles drawn by the last Draw (for the frame statistics).
    long long TrianglesDrawn() const { return triangles_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    const GpuMesh& Mesh(PrimitiveShape shape, float capsuleHeight);
    // Draws an opaque primitive now and keeps a see-through one for the end.
    void DrawPrimitive(PrimitiveShape shape, const glm::mat4& model, Vec3 size, Color colour);
    void Submit(PrimitiveShape shape, const glm::mat4& model, Vec3 size, Color colour);
    void CollectNode(const Node& node, const Camera& camera, bool parentHasMesh);

    const GlApi& gl_;
    SpriteAtlas& atlas_;
    SpriteBatch& batch_;
    ShaderProgram lit_;
    GLint viewProjLoc_, modelLoc_, normalLoc_, colourLoc_, sunLoc_, eyeLoc_, fogColourLoc_, fogLoc_;
    std::map<std::pair<int, int>, GpuMesh> meshes_;
    struct Blended {
        PrimitiveShape shape;
        glm::mat4 model;
        Vec3 size;
        Color colour;
    };
    std::vector<Blended> blended_;
    struct Shadow {
        Vec3 centre;
        float radius;
        float alpha;
    };
    std::vector<Shadow> shadows_;
    std::vector<const Node*> sprites_;
    long long triangles_ = 0;
};

}  // namespace lw
