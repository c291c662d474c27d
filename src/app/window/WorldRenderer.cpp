#include "app/window/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/PrimitiveMesh.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

// Facets are flat, so their light is the same all over: it is worked out per vertex, and so is the
// haze (it changes slowly; planes, the ground among them, are cut into cells so it fades smoothly).
// The fragment stage only adds the dither.
const char* kLitVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec3 iNormal0;
in vec3 iNormal1;
in vec3 iNormal2;
in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uSunDir;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 vColor;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    float haze = clamp((length(world.xyz - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * 0.55;
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float sun = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(vec3(0.42, 0.40, 0.40), vec3(0.58, 0.64, 0.74), 0.5 + 0.5 * n.y);
    vColor = vec4(mix(iColor.rgb * (ambient + vec3(0.66, 0.60, 0.50) * sun), uFogColor, haze), iColor.a);
    gl_Position = uViewProj * world;
}
)";

// Shadows: the solid flattened onto the ground along the light, in one colour that fades with the
// haze; only positions are read.
const char* kShadowVertex = R"(
in vec3 aPos;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
uniform mat4 uViewProj;
uniform mat4 uShadow;
uniform vec4 uShadowColor;
uniform vec3 uEye;
uniform vec3 uFog;
out vec4 vColor;
void main() {
    vec4 world = uShadow * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
    float haze = clamp((length(world.xyz - uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * 0.55;
    vColor = vec4(uShadowColor.rgb, uShadowColor.a * (1.0 - haze));
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A little noise hides the banding of a smooth haze in 8-bit colour (cheap per-pixel noise).
    float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    fragColor = vec4(vColor.rgb + dither / 255.0, vColor.a);
}
)";

constexpr float kCapsuleStep = 0.25f;  // capsule meshes are made per quarter of height / width
constexpr GLuint kInstanceAttribute = 2;
constexpr float kLargePlane = 40.0f;  // world units across
constexpr int kLargePlaneCells = 16;  // the first per-instance attribute (after aPos, aNormal)

const void* AttribOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

float CapsuleHeight(Vec3 size) {
    const float width = std::max(1e-4f, std::max(size.x, size.z));
    return std::max(1.0f, std::round(size.y / width / kCapsuleStep) * kCapsuleStep);
}

// Flattens world points onto the plane y = h along `light` (pointing from the light downwards).
glm::mat4 ShadowMatrix(Vec3 light, float h) {
    glm::mat4 m(1.0f);
    const float kx = -light.x / light.y, kz = -light.z / light.y;
    // x' = x + kx (y - h), y' = h, z' = z + kz (y - h); columns are GLM's first index.
    m[1][0] = kx;
    m[1][1] = 0.0f;
    m[1][2] = kz;
    m[3][0] = -kx * h;
    m[3][1] = h;
    m[3][2] = -kz * h;
    return m;
}

// The six planes of a view-projection's frustum (Gribb and Hartmann), each (normal, offset) with
// the normal pointing inwards and not normalised.
std::array<Vec4, 6> FrustumPlanes(const glm::mat4& m) {
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]}, row1{m[0][1], m[1][1], m[2][1], m[3][1]},
        row2{m[0][2], m[1][2], m[2][2], m[3][2]}, row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<Vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                  row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

}  // namespace

WorldRenderer::WorldRenderer(const GlApi& gl, SpriteAtlas& atlas, SpriteBatch& batch)
    : gl_(gl),
      atlas_(atlas),
      batch_(batch),
      lit_(gl, kLitVertex, kLitFragment,
           {"aPos", "aNormal", "iModel0", "iModel1", "iModel2", "iModel3", "iNormal0", "iNormal1", "iNormal2",
            "iColor"}),
      // The same attribute places as the lit program (the normal's is unused).
      shadow_(gl, kShadowVertex, kLitFragment,
              {"aPos", "aNormal", "iModel0", "iModel1", "iModel2", "iModel3"}) {
    viewProjLoc_ = lit_.Uniform("uViewProj");
    sunLoc_ = lit_.Uniform("uSunDir");
    eyeLoc_ = lit_.Uniform("uEye");
    fogColourLoc_ = lit_.Uniform("uFogColor");
    fogLoc_ = lit_.Uniform("uFog");
    shadowViewProjLoc_ = shadow_.Uniform("uViewProj");
    shadowLoc_ = shadow_.Uniform("uShadow");
    shadowColourLoc_ = shadow_.Uniform("uShadowColor");
    shadowEyeLoc_ = shadow_.Uniform("uEye");
    shadowFogLoc_ = shadow_.Uniform("uFog");
}

WorldRenderer::~WorldRenderer() {
    for (auto& [key, batch] : batches_) {
        const GLuint buffers[5] = {batch.vbo, batch.ebo, batch.shadowVbo, batch.shadowEbo, batch.instances};
        gl_.DeleteBuffers(5, buffers);
        const GLuint arrays[2] = {batch.vao, batch.shadowVao};
        gl_.DeleteVertexArrays(2, arrays);
    }
}

bool WorldRenderer::GroundMissesView(const glm::mat4& viewProj, Vec3 eye) const {
    if (groundHalf_.x <= 0.0f || eye.y <= 0.0f) return true;
    const glm::mat4 inverse = glm::inverse(viewProj);
    // The top corners of the view are the farthest it sees of the ground.
    for (float x : {-1.0f, 1.0f}) {
        const Vec4 p = inverse * Vec4(x, 1.0f, 1.0f, 1.0f);
        const Vec3 ray = Vec3(p) / p.w - eye;
        if (ray.y >= -1e-4f) return true;
        const Vec3 hit = eye + ray * (-eye.y / ray.y);
        if (std::fabs(hit.x - groundCentre_.x) > groundHalf_.x ||
            std::fabs(hit.z - groundCentre_.y) > groundHalf_.y)
            return true;
    }
    return false;
}

void WorldRenderer::Cull(const Batch& batch) {
    // Quads are signs, seen from both sides; every other shape is closed or seen from above.
    if (batch.twoSided)
        gl_.Disable(GL_CULL_FACE);
    else
        gl_.Enable(GL_CULL_FACE);
}

WorldRenderer::Batch& WorldRenderer::BatchFor(PrimitiveShape shape, float capsuleHeight, bool large) {
    // Capsules come in heights; planes wider than kLargePlane (the ground) in many cells, others in one.
    const int variant = shape == PrimitiveShape::Capsule ? static_cast<int>(capsuleHeight / kCapsuleStep)
                        : shape == PrimitiveShape::Plane ? (large ? 1 : 0)
                                                         : 0;
    const auto key = std::make_pair(static_cast<int>(shape), variant);
    if (auto it = batches_.find(key); it != batches_.end()) return it->second;
    const std::vector<MeshVertex> triangles =
        BuildPrimitive(shape, capsuleHeight, large ? kLargePlaneCells : 1);
    Batch batch;
    batch.twoSided = shape == PrimitiveShape::Quad;
    gl_.GenBuffers(1, &batch.instances);
    // The lit solid (corners shared within each flat face) and its shadow (every corner shared),
    // each reading the same per-instance data.
    const IndexedMesh lit = IndexMesh(triangles, false), shadow = IndexMesh(triangles, true);
    batch.count = static_cast<GLsizei>(lit.indices.size());
    batch.shadowCount = static_cast<GLsizei>(shadow.indices.size());
    MakeMeshArray(lit, batch.instances, true, batch.vao, batch.vbo, batch.ebo);
    MakeMeshArray(shadow, batch.instances, false, batch.shadowVao, batch.shadowVbo, batch.shadowEbo);
    return batches_.emplace(key, std::move(batch)).first->second;
}

void WorldRenderer::MakeMeshArray(const IndexedMesh& mesh, GLuint instances, bool lit, GLuint& vao,
                                  GLuint& vbo, GLuint& ebo) {
    gl_.GenVertexArrays(1, &vao);
    gl_.GenBuffers(1, &vbo);
    gl_.GenBuffers(1, &ebo);
    gl_.BindVertexArray(vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(0);
    if (lit) {
        gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(MeshVertex, normal)));
        gl_.EnableVertexAttribArray(1);
    }
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances);
    const auto instanceStride = static_cast<GLsizei>(sizeof(Instance));
    // Four columns of the model matrix, three of the normal matrix, the colour (the shadow reads
    // the model matrix only).
    const struct {
        GLint size;
        std::size_t offset;
    } attributes[] = {{4, offsetof(Instance, model)},
                      {4, offsetof(Instance, model) + 4 * sizeof(float)},
                      {4, offsetof(Instance, model) + 8 * sizeof(float)},
                      {4, offsetof(Instance, model) + 12 * sizeof(float)},
                      {3, offsetof(Instance, normal)},
                      {3, offsetof(Instance, normal) + 3 * sizeof(float)},
                      {3, offsetof(Instance, normal) + 6 * sizeof(float)},
                      {4, offsetof(Instance, colour)}};
    GLuint location = kInstanceAttribute;
    for (const auto& a : attributes) {
        if (!lit && location >= kInstanceAttribute + 4) break;
        gl_.VertexAttribPointer(location, a.size, GL_FLOAT, GL_FALSE, instanceStride, AttribOffset(a.offset));
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribDivisor(location, 1);
        ++location;
    }
    gl_.BindVertexArray(0);
}

void WorldRenderer::Add(PrimitiveShape shape, const glm::mat4& model, Vec3 size, Color colour) {
    if (shape == PrimitiveShape::None || colour.a <= 0.0f) return;
    const float capsule = shape == PrimitiveShape::Capsule ? CapsuleHeight(size) : 2.0f;
    Vec3 scale = size;
    if (shape == PrimitiveShape::Capsule) scale.y = size.y / capsule;
    if (shape == PrimitiveShape::Plane) scale.y = 1.0f;
    if (shape == PrimitiveShape::Quad) scale.z = 1.0f;
    const glm::mat4 m = glm::scale(model, scale);
    // Off screen (with room for a shadow reaching in): not drawn.
    const Vec3 centre{m[3]};
    const float halfHeight = shape == PrimitiveShape::Capsule ? 0.5f * capsule : 0.5f;
    const float radius = std::sqrt(0.25f * glm::dot(Vec3(m[0]), Vec3(m[0])) +
                                   halfHeight * halfHeight * glm::dot(Vec3(m[1]), Vec3(m[1])) +
                                   0.25f * glm::dot(Vec3(m[2]), Vec3(m[2]))) +
                         0.5f * std::max(0.0f, centre.y);
    for (const Vec4& p : frustum_)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return;
    Instance in;
    std::memcpy(in.model, glm::value_ptr(m), sizeof(in.model));
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(m));
    std::memcpy(in.normal, glm::value_ptr(normal), sizeof(in.normal));
    std::memcpy(in.colour, glm::value_ptr(colour), sizeof(in.colour));
    const bool large = shape == PrimitiveShape::Plane &&
                       std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2]))) > kLargePlane;
    Batch& batch = BatchFor(shape, capsule, large);
    // The widest plane at ground level: where it covers the whole view, no sky can show.
    if (shape == PrimitiveShape::Plane && std::fabs(centre.y) < 0.05f) {
        const float halfX = 0.5f * std::fabs(m[0][0]) + 0.5f * std::fabs(m[2][0]);
        const float halfZ = 0.5f * std::fabs(m[0][2]) + 0.5f * std::fabs(m[2][2]);
        if (halfX * halfZ > groundHalf_.x * groundHalf_.y) {
            groundCentre_ = {centre.x, centre.z};
            groundHalf_ = {halfX, halfZ};
        }
    }
    if (colour.a < 1.0f) {
        batch.blended.push_back(in);
        return;
    }
    // The world height of the solid's unit box: how far it stands up from where it is.
    const float height = std::fabs(m[0][1]) + std::fabs(m[1][1]) + std::fabs(m[2][1]);
    const bool flat = shape == PrimitiveShape::Plane || shape == PrimitiveShape::Quad;
    if (!flat && height >= kShadowMinHeight)
        batch.casters.push_back(in);
    else
        batch.others.push_back(in);
}

void WorldRenderer::CollectNode(const Node& node, const glm::mat4& parentWorld) {
    if (!node.IsActive() || node.IsDestroyed()) return;
    const glm::mat4 world = parentWorld * node.LocalMatrix();
    if (const MeshVisual* mesh = node.Mesh()) {
        Add(mesh->shape, world, mesh->size, mesh->color);
        for (const MeshPart& part : mesh->parts) {
            const glm::mat4 m = glm::translate(world, part.position) * glm::mat4_cast(part.rotation);
            Add(part.shape, m, part.size, part.color);
        }
    } else if (node.Sprite()) {
        sprites_.push_back(&node);
    }
    for (const auto& child : node.Children()) CollectNode(*child, world);
}

void WorldRenderer::DrawList(Batch& batch, const std::vector<Instance>& list) {
    if (list.empty()) return;
    Cull(batch);
    gl_.BindVertexArray(batch.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, batch.instances);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(),
                   GL_STREAM_DRAW);
    gl_.DrawElementsInstanced(GL_TRIANGLES, batch.count, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(list.size()));
    ++drawCalls_;
    triangles_ += static_cast<long long>(batch.count / 3) * static_cast<long long>(list.size());
}

void WorldRenderer::Draw(const Scene& scene, const Camera& camera, bool withSky) {
    triangles_ = 0;
    drawCalls_ = 0;
    for (auto& [key, batch] : batches_) {
        batch.casters.clear();
        batch.others.clear();
        batch.blended.clear();
    }
    sprites_.clear();
    groundHalf_ = Vec2(0.0f);
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    frustum_ = FrustumPlanes(viewProj);
    CollectNode(*scene.Root(), glm::mat4(1.0f));

    const Vec3 eye = camera.Position();
    const Vec3 sun = glm::normalize(Vec3{-0.45f, -1.0f, -0.35f});

    gl_.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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

    // Opaque solids: casters first, so the shadow pass draws the front of the same buffer.
    for (auto& [key, batch] : batches_) {
        if (batch.casters.empty() && batch.others.empty()) continue;
        upload_.assign(batch.casters.begin(), batch.casters.end());
        upload_.insert(upload_.end(), batch.others.begin(), batch.others.end());
        DrawList(batch, upload_);
    }

    if (withSky) {
        // The sky fills only what the solids left empty: drawn at the far plane after them, the
        // depth test spares every covered pixel. Looking down on a ground that fills the view,
        // there is none to fill.
        gl_.DepthMask(GL_FALSE);
    }
    if (withSky && GroundMissesView(viewProj, eye)) {
        batch_.Begin(glm::mat4(1.0f));
        const Vec3 corners[4] = {
            {-1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f}};
        const Color top{0.56f, 0.76f, 0.92f, 1.0f};
        const Color colours[4] = {top, top, kSkyColour, kSkyColour};
        batch_.Quad(corners, atlas_.White(), colours);
        batch_.Flush();
        ++drawCalls_;
    }
    if (withSky) {
        // Shadows on the ground, each pixel darkened once, never over a solid standing in front.
        shadow_.Use();
        gl_.UniformMatrix4fv(shadowViewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProj));
        gl_.Uniform3fv(shadowEyeLoc_, 1, glm::value_ptr(eye));
        gl_.Uniform3fv(shadowFogLoc_, 1, glm::value_ptr(fog));
        const glm::mat4 shadow = ShadowMatrix(sun, kShadowHeight);
        gl_.UniformMatrix4fv(shadowLoc_, 1, GL_FALSE, glm::value_ptr(shadow));
        const Color shadowColour{0.10f, 0.14f, 0.22f, 0.30f};
        gl_.Uniform4fv(shadowColourLoc_, 1, glm::value_ptr(shadowColour));
        gl_.Enable(GL_BLEND);
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        gl_.Enable(GL_STENCIL_TEST);
        gl_.StencilFunc(GL_EQUAL, 0, 0xFF);
        gl_.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        for (auto& [key, batch] : batches_) {
            if (batch.casters.empty()) continue;
            Cull(batch);
            gl_.BindVertexArray(batch.shadowVao);
            gl_.DrawElementsInstanced(GL_TRIANGLES, batch.shadowCount, GL_UNSIGNED_SHORT, nullptr,
                                      static_cast<GLsizei>(batch.casters.size()));
            ++drawCalls_;
        }
        gl_.Disable(GL_STENCIL_TEST);
    }

    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    if (!sprites_.empty()) {
        batch_.Begin(viewProj);
        for (const Node* node : sprites_) {
            const SpriteVisual& sprite = *node->Sprite();
            auto region = sprite.sprite.empty() ? std::optional<AtlasRegion>(atlas_.White())
                                                : atlas_.Icon(sprite.sprite);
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
        ++drawCalls_;
    }

    // See-through solids last, over everything solid, each with its own alpha.
    gl_.DepthMask(GL_TRUE);
    lit_.Use();
    for (auto& [key, batch] : batches_) DrawList(batch, batch.blended);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_DEPTH_TEST);
}

}  // namespace lw
