/*
 * Gathers triangles on the CPU and uploads them to OpenGL once per Flush, cut into runs that share
 * a shader and a blending choice. Quad turns into two Add calls, and Add sorts nothing, so
 * overlapping triangles keep the order they came in. Vertices carry atlas coordinates as plain
 * numbers, so a caller must Flush before it resets the atlas. The matrix given to Begin holds for
 * every Flush until the next Begin.
 */
#include "app/window/SpriteBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace lw {
namespace {

const char* kVertex = R"(
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// The white patch multiplies by one: the colour alone.
const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

SpriteBatch::SpriteBatch(const GlApi& gl, SpriteAtlas& atlas)
    : gl_(gl),
      atlas_(atlas),
      shader_(gl, kVertex, kFragment, {"aPos", "aUv", "aColor"}),
      plain_(gl, kVertex, kPlainFragment, {"aPos", "aUv", "aColor"}) {
    matrixLoc_ = shader_.Uniform("uMatrix");
    plainMatrixLoc_ = plain_.Uniform("uMatrix");
    // glUniform1i writes to the program in use, so Use comes first; 0 is the texture unit the
    // atlas binds to.
    shader_.Use();
    gl_.Uniform1i(shader_.Uniform("uAtlas"), 0);
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Attributes 0, 1 and 2 follow the order of the names given to both programs, so one vertex
    // array serves either.
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, x)));
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, u)));
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, r)));
    for (GLuint i = 0; i < 3; ++i) gl_.EnableVertexAttribArray(i);
    gl_.BindVertexArray(0);
    vertices_.reserve(6 * 1024);
}

SpriteBatch::~SpriteBatch() {
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteVertexArrays(1, &vao_);
}

// Triangles collected so far belong to the old matrix, so they are drawn before it is replaced.
void SpriteBatch::Begin(const glm::mat4& matrix) {
    Flush();
    matrix_ = matrix;
}

bool SpriteBatch::InWhite(const Vertex& v) const {
    const AtlasRegion w = atlas_.White();
    return v.u >= w.u0 && v.u <= w.u1 && v.v >= w.v0 && v.v <= w.v1;
}

void SpriteBatch::Add(const Vertex& a, const Vertex& b, const Vertex& c) {
    const bool plain = InWhite(a) && InWhite(b) && InWhite(c);
    const bool opaque = plain && a.a >= 1.0f && b.a >= 1.0f && c.a >= 1.0f;
    // A new run starts only when the kind changes: an opaque panel, a glyph and another opaque
    // panel, two triangles each, give runs starting at vertices 0, 6 and 12. Joining the two
    // panels into one run would put the second one under the glyph.
    if (runs_.empty() || runs_.back().plain != plain || runs_.back().opaque != opaque)
        runs_.push_back({plain, opaque, static_cast<GLint>(vertices_.size()), 0});
    runs_.back().count += 3;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void SpriteBatch::Quad(const Vec3 corners[4], const AtlasRegion& region, Color colour) {
    const Color colours[4] = {colour, colour, colour, colour};
    Quad(corners, region, colours);
}

void SpriteBatch::Quad(const Vec3 corners[4], const AtlasRegion& r, const Color colours[4]) {
    const float us[4] = {r.u0, r.u1, r.u1, r.u0};
    const float vs[4] = {r.v0, r.v0, r.v1, r.v1};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x, corners[i].y, corners[i].z, us[i],       vs[i],
                colours[i].r, colours[i].g, colours[i].b, colours[i].a};
    Add(v[0], v[1], v[2]);
    Add(v[0], v[2], v[3]);
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    atlas_.Bind();
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    // Blending is switched per run only if the caller had it on; otherwise it stays off
    // throughout.
    const bool blending = gl_.IsEnabled(GL_BLEND) == GL_TRUE;
    for (const Run& run : runs_) {
        if (blending) {
            if (run.opaque)
                gl_.Disable(GL_BLEND);
            else
                gl_.Enable(GL_BLEND);
        }
        const ShaderProgram& program = run.plain ? plain_ : shader_;
        program.Use();
        gl_.UniformMatrix4fv(run.plain ? plainMatrixLoc_ : matrixLoc_, 1, GL_FALSE, glm::value_ptr(matrix_));
        gl_.DrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    // The last run may have been opaque and left blending off.
    if (blending) gl_.Enable(GL_BLEND);
    gl_.BindVertexArray(0);
    vertices_.clear();
    runs_.clear();
}

}  // namespace lw
