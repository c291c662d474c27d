/*
 * Builds triangle lists for the primitive shapes and turns such lists into indexed meshes.
 * BuildPrimitive picks the faces of a shape, which go through QuadFace, GridFace or SphereBands
 * down to Triangle, where each triangle gets its flat normal. The two flat shapes then have their
 * normals overwritten, and a last pass sets the winding from the normals, so the helpers may be
 * given a face's corners in either direction. IndexMesh is a separate step on a finished list.
 */
#include "app/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace lw {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRound = 8;  // segments around cylinders, cones and capsules: facets that show

// The cross product gives the normal's line, and the triangle's centre decides its side: away from
// the origin. For a face in a plane through the origin that test gives about 0 and the sign stays
// as the corners' order made it.
void Triangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Coinciding corners or corners on one line have no normal, and dividing by this length would
    // spoil the vertices, so the triangle is dropped.
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.0f) < 0.0f) n = -n;  // convex solids around the origin
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

// The corners must follow the edge of the face, since the cut runs along the diagonal from a to c.
void QuadFace(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

// A flat quad cut into n × n cells: large planes (the ground) then carry their per-vertex haze
// smoothly instead of along one diagonal.
void GridFace(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, int n) {
    auto at = [&](int i, int j) {
        const float u = static_cast<float>(i) / static_cast<float>(n),
                    v = static_cast<float>(j) / static_cast<float>(n);
        // A bilinear blend of the corners: u = 1, v = 0 gives b, and u = v = 1 adds up to c.
        // Neighbouring cells share their corners because both compute them from the same i and j.
        return a + (b - a) * u + (d - a) * v + (c - b - d + a) * (u * v);
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) QuadFace(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

// `i` may equal `segments`: the angle is then a full turn and the point meets that of index 0,
// apart from rounding, which closes the ring.
Vec3 Ring(int i, float radius, float y, int segments = kRound) {
    const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(t), y, radius * std::sin(t)};
}

// A sphere of radius 0.5 of `rings` latitude bands (an even number) and `segments` around, whose
// two halves are pulled apart by `gap`, with a straight side between them: a capsule, or a sphere
// when `gap` is 0.
void SphereBands(std::vector<MeshVertex>& out, int rings, int segments, float gap) {
    auto point = [&](int ring, int seg, float offset) {
        const float phi = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the top
        return Ring(seg, 0.5f * std::sin(phi), 0.5f * std::cos(phi) + offset, segments);
    };
    for (int ring = 0; ring < rings; ++ring) {
        // The equator must fall on a ring edge for the straight side to meet it, hence the even
        // number of rings. With a capsule height of 2 the gap is 1: the equator edges lie at y =
        // 0.5 and -0.5, the poles at 1 and -1.
        const float offset = ring < rings / 2 ? gap * 0.5f : -gap * 0.5f;
        for (int seg = 0; seg < segments; ++seg) {
            const Vec3 a = point(ring, seg, offset), b = point(ring, seg + 1, offset);
            const Vec3 c = point(ring + 1, seg + 1, offset), d = point(ring + 1, seg, offset);
            // At a pole two corners of the band's quad fall together, so one triangle fills it.
            if (ring == 0)
                Triangle(out, a, c, d);
            else if (ring == rings - 1)
                Triangle(out, a, b, c);
            else
                QuadFace(out, a, b, c, d);
        }
    }
    // The side is cut into kRound segments whatever `segments` is, so a call with a gap must pass
    // kRound for the edges to meet.
    if (gap <= 0.0f) return;
    for (int seg = 0; seg < kRound; ++seg)
        QuadFace(out, Ring(seg, 0.5f, gap * 0.5f), Ring(seg + 1, 0.5f, gap * 0.5f),
                 Ring(seg + 1, 0.5f, -gap * 0.5f), Ring(seg, 0.5f, -gap * 0.5f));
}

}  // namespace

std::vector<MeshVertex> BuildPrimitive(PrimitiveShape shape, float capsuleHeight, int planeCells) {
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    switch (shape) {
        case PrimitiveShape::None:
            break;
        case PrimitiveShape::Box: {
            const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                               {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
            GridFace(out, p[0], p[1], p[2], p[3], 1);
            GridFace(out, p[5], p[4], p[7], p[6], 1);
            GridFace(out, p[4], p[0], p[3], p[7], 1);
            GridFace(out, p[1], p[5], p[6], p[2], 1);
            GridFace(out, p[3], p[2], p[6], p[7], 1);
            GridFace(out, p[4], p[5], p[1], p[0], 1);
            break;
        }
        case PrimitiveShape::Cylinder:
            for (int i = 0; i < kRound; ++i) {
                QuadFace(out, Ring(i, h, -h), Ring(i + 1, h, -h), Ring(i + 1, h, h), Ring(i, h, h));
                Triangle(out, {0.0f, h, 0.0f}, Ring(i, h, h), Ring(i + 1, h, h));
                Triangle(out, {0.0f, -h, 0.0f}, Ring(i + 1, h, -h), Ring(i, h, -h));
            }
            break;
        case PrimitiveShape::Cone:
            for (int i = 0; i < kRound; ++i) {
                Triangle(out, {0.0f, h, 0.0f}, Ring(i + 1, h, -h), Ring(i, h, -h));
                Triangle(out, {0.0f, -h, 0.0f}, Ring(i, h, -h), Ring(i + 1, h, -h));
            }
            break;
        case PrimitiveShape::Sphere:
            // The commonest solid of the world (leaves, heads, bolls): a gem of 36 facets.
            SphereBands(out, 4, 6, 0.0f);
            break;
        case PrimitiveShape::Capsule:
            // The two caps take up 1 of the height and the gap is the rest; a height below 1
            // counts as 1.
            SphereBands(out, 6, kRound, std::max(0.0f, capsuleHeight - 1.0f));
            break;
        case PrimitiveShape::Plane:
            GridFace(out, {-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h},
                     std::max(1, planeCells));
            // The plane goes through the origin, so Triangle could not tell its upper side: these
            // corners give a normal of -y. Setting +y here also makes the winding pass below swap
            // them.
            for (auto& v : out) v.normal = {0.0f, 1.0f, 0.0f};
            break;
        case PrimitiveShape::Quad:
            QuadFace(out, {-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f});
            for (auto& v : out) v.normal = {0.0f, 0.0f, 1.0f};
            break;
    }
    // Counter-clockwise seen from the side the normal points to, so back faces can be culled.
    for (std::size_t i = 0; i + 2 < out.size(); i += 3)
        if (glm::dot(glm::cross(out[i + 1].position - out[i].position, out[i + 2].position - out[i].position),
                     out[i].normal) < 0.0f)
            std::swap(out[i + 1], out[i + 2]);
    return out;
}

// A box's 36 corners become 24 vertices, or 8 with `positionsOnly`. Each corner is searched for
// among the vertices kept so far, so large meshes get slow, and the 16-bit indices allow at most
// 65536 distinct vertices.
IndexedMesh IndexMesh(const std::vector<MeshVertex>& triangles, bool positionsOnly) {
    IndexedMesh out;
    out.indices.reserve(triangles.size());
    for (const MeshVertex& v : triangles) {
        std::size_t i = 0;
        for (; i < out.vertices.size(); ++i) {
            const MeshVertex& w = out.vertices[i];
            // Compared with a tolerance because the last corner of a ring differs from the first
            // by rounding. Normals count as equal up to about a quarter of a degree apart.
            if (glm::length(w.position - v.position) <= 1e-5f &&
                (positionsOnly || glm::dot(w.normal, v.normal) >= 0.99999f))
                break;
        }
        if (i == out.vertices.size()) out.vertices.push_back(v);
        out.indices.push_back(static_cast<std::uint16_t>(i));
    }
    return out;
}

}  // namespace lw
