/*
 * Index and placement helpers that work on plain numbers instead of nodes, so the template queries
 * can share them. None of them checks that an index lies inside a grid.
 */
#include "grid/GridExtension.h"

namespace lw {

GridIndex GridExtension::GetIndex(GridIndex mapsize, GridStartFrom gridStartFrom, GridIndex index) {
    // The -1 keeps the result zero-based: with 5 rows, row 0 becomes 4 and row 4 becomes 0.
    if (gridStartFrom == GridStartFrom::Top_Left) return {index.x, mapsize.y - index.y - 1};
    return index;
}

// A zero or negative size gives an empty list.
std::vector<GridIndex> GridExtension::HorizontalIndex(int sizeX, int y) {
    std::vector<GridIndex> result;
    for (int x = 0; x < sizeX; ++x) result.push_back({x, y});
    return result;
}

std::vector<GridIndex> GridExtension::VerticalIndex(int sizeY, int x) {
    std::vector<GridIndex> result;
    for (int y = 0; y < sizeY; ++y) result.push_back({x, y});
    return result;
}

Vec3 GridExtension::OnPlane(Vec3 placement, Vector3Axis normal) {
    switch (normal) {
        case Vector3Axis::X:
            return {0.0f, placement.x, placement.y};
        case Vector3Axis::Y:
            return {placement.x, 0.0f, placement.y};
        case Vector3Axis::Z:
            return {placement.x, placement.y, 0.0f};
    }
    // Reached only by a value outside the named axes, which is treated like Z.
    return {placement.x, placement.y, 0.0f};
}

}  // namespace lw
