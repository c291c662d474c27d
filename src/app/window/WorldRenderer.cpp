#include "app/window/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/IconPainter.h"
#include "app/PrimitiveMesh.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

// Facets are flat, so their light is the same all over: it is worked out per vertex, and the
// fragment stage only adds the dither. The haze is per vertex too (it changes slowly).
const char* kVertex = R"(
in vec3 aPos;
in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec3 uSunDir;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    float sun = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(vec3(0.46, 0.43, 0.40), vec3(0.60, 0.65, 0.72), 0.5 + 0.5 * n.y);
    vec3 lit = uColor.rgb * (ambient + vec3(0.62, 0.58, 0.50) * sun);
    float haze = clamp((length(world.xyz - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    vColor = vec4(mix(lit, uFogColor, haze * 0.55), uColor.a);
    gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A little noise hides the banding of a smooth haze in 8-bit colour (cheap per-pixel noise).
    float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    fragColor = vec4(vColor.rgb + dither / 255.0, vColor.a);
}
)";

constexpr float kCapsuleStep = 0.25f;  // capsule meshes are made per quarter of height / width

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

float CapsuleHeight(Vec3 size) {
    const float width = std::max(1e-4f, std::max(size.x, size.z));
    return std::max(1.0f, std::round(size.y / width / kCapsuleStep) * kCapsuleStep);
}

// Half the widest horizontal extent of a mesh visual, in the node's local units.
float Footprint(const MeshVisual& mesh) {
    float r = mesh.shape == PrimitiveShape::None ? 0.0f : 0.5f * std::max(mesh.size.x, mesh.size.z);
    for (const MeshPart& p : mesh.parts)
        r = std::max(r, std::hypot(p.position.x, p.position.z) + 0.5f * std::max(p.size.x, p.size.z));
    return r;
}

}  // namespace

WorldRenderer::WorldRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch)
    : gl_(gl), atlas_(atlas), batch_(batch), lit_(gl, kVertex, kFragment, {"aPos", "aNormal"}) {
    viewProjLoc_ = lit_.Uniform("uViewProj");
    modelLoc_ = lit_.Uniform("uModel");
    normalLoc_ = lit_.Uniform("uNormal");
    colourLoc_ = lit_.Uniform("uColor");
    sunLoc_ = lit_.Uniform("uSunDir");
    eyeLoc_ = lit_.Uniform("uEye");
    fogColourLoc_ = lit_.Uniform("uFogColor");
    fogLoc_ = lit_.Uniform("uFog");
}

WorldRenderer::~WorldRenderer() {
    for (auto& [key, mesh] : meshes_) {
        gl_.DeleteBuffers(1, &mesh.vbo);
        gl_.DeleteVertexArrays(1, &mesh.vao);
    }
}

const WorldRenderer::GpuMesh& WorldRenderer::Mesh(PrimitiveShape shape, float capsuleHeight) {
    const int variant = shape == PrimitiveShape::Capsule ? static_cast<int>(capsuleHeight / kCapsuleStep) : 0;
    const auto key = std::make_pair(static_cast<int>(shape), variant);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const std::vector<MeshVertex> vertices = BuildPrimitive(shape, capsuleHeight);
    GpuMesh mesh;
    mesh.count = static_cast<GLsizei>(vertices.size());
    gl_.GenVertexArrays(1, &mesh.vao);
    gl_.GenBuffers(1, &mesh.vbo);
    gl_.BindVertexArray(mesh.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(0);
    gl_.EnableVertexAttribArray(1);
    gl_.BindVertexArray(0);
    return meshes_.emplace(key, mesh).first->second;
}

void WorldRenderer::DrawPrimitive(PrimitiveShape shape, const glm::mat4& model, Vec3 size, Color colour) {
    if (shape == PrimitiveShape::None || colour.a <= 0.0f) return;
    if (colour.a < 1.0f) {
        blended_.push_back({shape, model, size, colour});
        return;
    }
    Submit(shape, model, size, colour);
}

void WorldRenderer::Submit(PrimitiveShape shape, const glm::mat4& model, Vec3 size, Color colour) {
    const float capsule = shape == PrimitiveShape::Capsule ? CapsuleHeight(size) : 2.0f;
    Vec3 scale = size;
    if (shape == PrimitiveShape::Capsule) scale.y = size.y / capsule;
    if (shape == PrimitiveShape::Plane) scale.y = 1.0f;
    if (shape == PrimitiveShape::Quad) scale.z = 1.0f;
    const glm::mat4 m = glm::scale(model, scale);
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(m));
    const GpuMesh& mesh = Mesh(shape, capsule);
    gl_.UniformMatrix4fv(modelLoc_, 1, GL_FALSE, glm::value_ptr(m));
    gl_.UniformMatrix3fv(normalLoc_, 1, GL_FALSE, glm::value_ptr(normal));
    gl_.Uniform4fv(colourLoc_, 1, glm::value_ptr(colour));
    gl_.BindVertexArray(mesh.vao);
    gl_.DrawArrays(GL_TRIANGLES, 0, mesh.count);
    triangles_ += mesh.count / 3;
}

void WorldRenderer::CollectNode(const Node& node, const Camera& camera, bool parentHasMesh) {
    if (!node.IsActive() || node.IsDestroyed()) return;
    const MeshVisual* mesh = node.Mesh();
    if (mesh) {
        const glm::mat4 world = node.WorldMatrix();
        DrawPrimitive(mesh->shape, world, mesh->size, mesh->color);
        for (const MeshPart& part : mesh->parts) {
            const glm::mat4 m = glm::translate(world, part.position) * glm::mat4_cast(part.rotation);
            DrawPrimitive(part.shape, m, part.size, part.color);
        }
        const Vec3 scale = node.LossyScale();
        const float radius = Footprint(*mesh) * std::max(std::fabs(scale.x), std::fabs(scale.z));
        const Vec3 at = node.Position();
        if (!parentHasMesh && radius > 0.0f && 2.0f * radius < kShadowMaxSize && at.y > -0.5f) {
            const float lift = std::clamp(1.0f - at.y / 12.0f, 0.0f, 1.0f);
            shadows_.push_back(
                {{at.x + 0.15f * radius, 0.02f, at.z + 0.1f * radius}, radius * 1.3f, 0.4f * lift});
        }
    } else if (node.Sprite()) {
        sprites_.push_back(&node);
    }
    for (const auto& child : node.Children()) CollectNode(*child, camera, parentHasMesh || mesh);
}

void WorldRenderer::Draw(const Scene& scene, const Camera& camera, bool withSky) {
    triangles_ = 0;
    blended_.clear();
    shadows_.clear();
    sprites_.clear();
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec3 eye = camera.Position();
    const Vec3 sun = glm::normalize(Vec3{-0.45f, -1.0f, -0.35f});

    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    lit_.Use();
    gl_.UniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl_.Uniform3fv(sunLoc_, 1, glm::value_ptr(sun));
    gl_.Uniform3fv(eyeLoc_, 1, glm::value_ptr(eye));
    const Vec3 sky{kSkyColour.r, kSkyColour.g, kSkyColour.b};
    gl_.Uniform3fv(fogColourLoc_, 1, glm::value_ptr(sky));
    // The haze starts a little beyond the camera's distance to the ground in front of it.
    const float ground = std::fabs(eye.y) + 5.0f;
    const Vec3 fog{ground, ground * 3.5f, 0.0f};
    gl_.Uniform3fv(fogLoc_, 1, glm::value_ptr(fog));
    CollectNode(*scene.Root(), camera, false);

    if (withSky) {
        // The sky fills only what the solids left empty: drawn at the far plane after them, the
        // depth test spares every covered pixel.
        gl_.DepthMask(GL_FALSE);
        batch_.Begin(glm::mat4(1.0f));
        const Vec3 corners[4] = {
            {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}};
        const Color top{0.56f, 0.76f, 0.92f, 1.0f};
        const Color colours[4] = {top, top, kSkyColour, kSkyColour};
        batch_.Quad(corners, atlas_.White(), colours);
        batch_.Flush();
    }

    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows lie on the ground: drawn after the opaque solids, never hiding anything.
    gl_.DepthMask(GL_FALSE);
    batch_.Begin(viewProj);
    if (!shadows_.empty()) {
        if (auto region = atlas_.Icon(IconPainter::kShadow)) {
            for (const Shadow& s : shadows_) {
                const Vec3 c[4] = {
                    s.centre + Vec3{-s.radius, 0.0f, -s.radius}, s.centre + Vec3{s.radius, 0.0f, -s.radius},
                    s.centre + Vec3{s.radius, 0.0f, s.radius}, s.centre + Vec3{-s.radius, 0.0f, s.radius}};
                batch_.Quad(c, *region, Color{1.0f, 1.0f, 1.0f, s.alpha});
            }
        }
    }
    for (const Node* node : sprites_) {
        const SpriteVisual& sprite = *node->Sprite();
        auto region =
            sprite.sprite.empty() ? std::optional<AtlasRegion>(atlas_.White()) : atlas_.Icon(sprite.sprite);
        if (!region) continue;
        const Vec3 scale = node->LossyScale();
        const Vec3 at = node->Position();
        Vec3 right, up;
        if (sprite.billboard) {
            const glm::mat4 view = camera.ViewMatrix();
            right = Vec3{view[0][0], view[1][0], view[2][0]} * (0.5f * sprite.size.x * scale.x);
            up = Vec3{view[0][1], view[1][1], view[2][1]} * (0.5f * sprite.size.y * scale.y);
        } else {
            right = node->TransformDirection({1.0f, 0.0f, 0.0f}) * (0.5f * sprite.size.x * scale.x);
            up = node->TransformDirection({0.0f, 1.0f, 0.0f}) * (0.5f * sprite.size.y * scale.y);
        }
        const Vec3 c[4] = {at - right + up, at + right + up, at + right - up, at - right - up};
        batch_.Quad(c, *region, sprite.color);
    }
    batch_.Flush();

    // See-through solids last, over everything solid, each with its own alpha.
    if (!blended_.empty()) {
        gl_.DepthMask(GL_TRUE);
        lit_.Use();
        for (const Blended& b : blended_) Submit(b.shape, b.model, b.size, b.colour);
    }
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_DEPTH_TEST);
}

}  // namespace lw
