#pragma once
#include <array>
#include <map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/PrimitiveMesh.h"
#include "app/window/GlApi.h"
#include "app/window/ShaderProgram.h"
#include "app/window/SpriteBatch.h"
#include "platform/scene/Types.h"

namespace lw {

class Camera;
class Node;
class Scene;

// Draws a scene graph through a camera: every mesh visual of a shown node as flat-lit low-poly
// primitives in their own colours (a warm key light from the upper left, a sky and ground
// ambient, and a light haze towards the sky colour in the distance), and sprite visuals from the
// atlas, flat or facing the camera. The first view of a frame (the one with the sky) also gets the
// key light's shadows: every solid that stands up from the ground is flattened onto it along the
// light and darkens each ground pixel once (a stencil keeps overlapping shadows from adding up).
//
// Draw cost on a software renderer is counted in draw calls, so nothing is drawn one primitive at
// a time: a frame collects every primitive of the tree into one batch per mesh (box, cylinder, …,
// each capsule height), with its world matrix, normal matrix and colour as per-instance data, and
// draws each batch with one instanced call (another for its shadows, another for its see-through
// members); the view's uniforms are set once per frame. Knows no game rule. Owned by the renderer.
class WorldRenderer {
public:
    // The colour the haze fades to; the renderer clears the sky with it.
    static constexpr Color kSkyColour{0.70f, 0.84f, 0.93f, 1.0f};
    // Solids lower than this (world units) cast no shadow: the ground, paths, floors, soil.
    static constexpr float kShadowMinHeight = 0.12f;
    // Shadows lie just above the flat things on the ground.
    static constexpr float kShadowHeight = 0.07f;

    WorldRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws `scene` through `camera` into the current viewport, after clearing the depth buffer;
    // with `withSky`, a soft sky gradient behind it wherever no solid is, and the shadows.
    void Draw(const Scene& scene, const Camera& camera, bool withSky);

    // Triangles and draw calls of the last Draw (for the frame statistics).
    long long TrianglesDrawn() const { return triangles_; }
    int DrawCalls() const { return drawCalls_; }

private:
    // One primitive as the vertex stage reads it: world matrix, normal matrix, colour.
    struct Instance {
        float model[16];
        float normal[9];
        float colour[4];
    };
    struct Batch {
        GLuint vao = 0, vbo = 0, ebo = 0, shadowVao = 0, shadowVbo = 0, shadowEbo = 0, instances = 0;
        GLsizei count = 0, shadowCount = 0;  // indices of one primitive, lit and as a shadow
        bool twoSided = false;
        std::vector<Instance> casters, others, blended;
    };
    Batch& BatchFor(PrimitiveShape shape, float capsuleHeight, bool large);
    // A vertex array drawing `mesh` once for each instance of the buffer `instances`.
    void MakeMeshArray(const IndexedMesh& mesh, GLuint instances, bool lit, GLuint& vao, GLuint& vbo,
                       GLuint& ebo);
    void Add(PrimitiveShape shape, const glm::mat4& model, Vec3 size, Color colour);
    void Cull(const Batch& batch);
    // True when some of the view lies beyond the ground (the sky then shows there).
    bool GroundMissesView(const glm::mat4& viewProj, Vec3 eye) const;
    void CollectNode(const Node& node, const glm::mat4& parentWorld);
    // Uploads `list` and draws it; returns the instances drawn.
    void DrawList(Batch& batch, const std::vector<Instance>& list);

    const GlApi& gl_;
    SpriteAtlas& atlas_;
    SpriteBatch& batch_;
    ShaderProgram lit_, shadow_;
    GLint viewProjLoc_, sunLoc_, eyeLoc_, fogColourLoc_, fogLoc_;
    GLint shadowViewProjLoc_, shadowLoc_, shadowColourLoc_, shadowEyeLoc_, shadowFogLoc_;
    std::map<std::pair<int, int>, Batch> batches_;
    std::vector<Instance> upload_;
    std::vector<const Node*> sprites_;
    std::array<Vec4, 6> frustum_{};
    Vec2 groundCentre_{0.0f}, groundHalf_{0.0f};  // the widest plane at ground level (x, z)
    long long triangles_ = 0;
    int drawCalls_ = 0;
};

}  // namespace lw
