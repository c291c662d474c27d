#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Types.h"

namespace lw {

// One vertex of a flat-shaded mesh: every triangle has its own three vertices with the
// triangle's normal, so lighting shows the low-poly facets.
struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

// The triangles of a primitive solid at unit size, centred on the origin, as platform/scene/Types.h
// describes the shapes: a Box, Cylinder, Sphere or Cone spans -0.5..0.5 on each axis; a Plane lies
// in XZ and a Quad in XY, both 1 × 1; a Capsule is 1 wide and `capsuleHeight` tall (caps included,
// at least 1), so that scaling x and z by the diameter and y by size.y / capsuleHeight keeps its
// caps round. Normals point away from the centre (the solids are convex), and every triangle winds
// counter-clockwise seen from the side its normal points to. None has no triangles. A Plane is
// cut into `planeCells` × `planeCells` cells (large planes carry a smooth per-vertex haze).
std::vector<MeshVertex> BuildPrimitive(PrimitiveShape shape, float capsuleHeight = 2.0f, int planeCells = 1);

// Triangles as shared vertices and indices, three a triangle in the same order: corners at the same
// place (within 1e-5) become one vertex, and so do their normals unless `positionsOnly` (then the
// normals are meaningless). A flat-shaded solid shares its corners within each flat face, its
// shadow at every corner, so the vertex stage runs far fewer times than once a corner.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};
IndexedMesh IndexMesh(const std::vector<MeshVertex>& triangles, bool positionsOnly);

}  // namespace lw
