#pragma once
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/window/GlApi.h"
#include "app/window/ShaderProgram.h"
#include "app/window/SpriteAtlas.h"
#include "platform/base/Math.h"

namespace lw {

// Collects textured, coloured triangles drawn from the sprite atlas and draws them in order at each
// Flush: the UI, world sprites and the sky. The colour multiplies the texture (straight alpha,
// blended over what is drawn). Triangles that lie wholly in the atlas's white patch (flat panels,
// the middle of rounded boxes, the sky) are drawn by a program that reads no texture, the same
// colour at a fraction of a software renderer's cost; those of them that are wholly opaque are
// written without blending (the same pixels: blending an opaque colour only replaces what is there,
// but it reads every pixel back first). Each run of triangles of one kind is one draw call. Owned
// by the renderer.
class SpriteBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    SpriteBatch(const GlApi& gl, SpriteAtlas& atlas);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts collecting for drawing through `matrix` (points to clip space).
    void Begin(const glm::mat4& matrix);
    void Add(const Vertex& a, const Vertex& b, const Vertex& c);
    // A quad from four corners (top-left, top-right, bottom-right, bottom-left) and a region.
    void Quad(const Vec3 corners[4], const AtlasRegion& region, Color colour);
    void Quad(const Vec3 corners[4], const AtlasRegion& region, const Color colours[4]);
    // Draws what was collected.
    void Flush();
    bool Empty() const { return vertices_.empty(); }

private:
    const GlApi& gl_;
    SpriteAtlas& atlas_;
    // A run of consecutive triangles drawn by one program.
    struct Run {
        bool plain = false;
        bool opaque = false;  // plain and of full alpha at every corner
        GLint first = 0;
        GLsizei count = 0;
    };
    bool InWhite(const Vertex& v) const;

    ShaderProgram shader_, plain_;
    GLint matrixLoc_ = -1, plainMatrixLoc_ = -1;
    std::vector<Run> runs_;
    GLuint vao_ = 0, vbo_ = 0;
    glm::mat4 matrix_{1.0f};
    std::vector<Vertex> vertices_;
};

}  // namespace lw
