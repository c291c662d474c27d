#pragma once
#include <vector>

#include "grid/GridIndex.h"
#include "grid/IEmptyCell.h"
#include "grid/NodeArray.h"
#include "grid/Types.h"
#include "platform/base/Random.h"

namespace lw {

// Index arithmetic and neighbourhood queries on a bare node array; Grid<T> answers its own queries
// through these. Node lists are non-owning pointers into the array, valid while the array lives.
// "Inside" always means inside the array's dimensions.
class GridExtension {
public:
    GridExtension() = delete;

    // A node at a uniformly drawn x, then a uniformly drawn y, from the game's random source.
    // An empty array throws std::out_of_range.
    template <class T>
    static T& Random(NodeArray<T>& nodes, lw::Random& random) {
        const int x = random.Range(0, nodes.GetLength(0));
        const int y = random.Range(0, nodes.GetLength(1));
        return nodes(x, y);
    }

    template <class T>
    static bool IsValidIndex(const NodeArray<T>& nodes, GridIndex index) {
        return index.x >= 0 && index.x <= nodes.GetLength(0) - 1 && index.y >= 0 &&
               index.y <= nodes.GetLength(1) - 1;
    }

    // (0, y) to (sizeX - 1, y).
    template <class T>
    static std::vector<GridIndex> GetHorizontalIndex(const NodeArray<T>& nodes, int y) {
        return HorizontalIndex(nodes.GetLength(0), y);
    }
    // (x, 0) to (x, sizeY - 1).
    template <class T>
    static std::vector<GridIndex> GetVerticalIndex(const NodeArray<T>& nodes, int x) {
        return VerticalIndex(nodes.GetLength(1), x);
    }

    // Every node of row index.y but the given one, by increasing x; empty when the row is outside.
    template <class T>
    static std::vector<T*> GetNeighboursInPerticulerRow(NodeArray<T>& nodes, GridIndex index) {
        std::vector<T*> result;
        if (index.y < 0 || index.y >= nodes.GetLength(1)) return result;
        for (int x = 0; x < nodes.GetLength(0); ++x) {
            if (x != index.x) result.push_back(&nodes(x, index.y));
        }
        return result;
    }
    // Every node of column index.x but the given one, by increasing y; empty when the column is outside.
    template <class T>
    static std::vector<T*> GetNeighboursInPerticulerColumn(NodeArray<T>& nodes, GridIndex index) {
        std::vector<T*> result;
        if (index.x < 0 || index.x >= nodes.GetLength(0)) return result;
        for (int y = 0; y < nodes.GetLength(1); ++y) {
            if (y != index.y) result.push_back(&nodes(index.x, y));
        }
        return result;
    }

    // The up to 8 surrounding nodes inside the array: x from x - 1 to x + 1, inside that y from
    // y - 1 to y + 1, the node itself left out.
    template <IEmptyCell T>
    static std::vector<T*> GetNeighboursCrossSign(NodeArray<T>& nodes, const T& node) {
        std::vector<T*> result;
        Surrounding(nodes, node.index(), false, result);
        return result;
    }

    // The up to 4 nodes at distance 1 along one axis, in the same order as the cross-sign query:
    // (x - 1, y), (x, y - 1), (x, y + 1), (x + 1, y). The second form appends to `list` and returns it.
    template <IEmptyCell T>
    static std::vector<T*> GetNeighboursPlusSign(NodeArray<T>& nodes, const T& node) {
        std::vector<T*> result;
        Surrounding(nodes, node.index(), true, result);
        return result;
    }
    template <IEmptyCell T>
    static std::vector<T*>& GetNeighboursPlusSign(NodeArray<T>& nodes, const T& node, std::vector<T*>& list) {
        Surrounding(nodes, node.index(), true, list);
        return list;
    }

    // The placement p of `index` on `grid` set into 3D on the plane with the given normal:
    // X -> (0, px, py), Y -> (px, 0, py), Z -> (px, py, 0).
    template <class G>
    static Vec3 GridIndexToV3(const G& grid, GridIndex index, Vector3Axis normal) {
        return OnPlane(grid.GridToNodePosition(index), normal);
    }

    // With Top_Left the row is counted from the other end: y becomes mapsize.y - y - 1. Every other
    // value returns the index unchanged.
    static GridIndex GetIndex(GridIndex mapsize, GridStartFrom gridStartFrom, GridIndex index);
    template <class G>
    requires requires(const G& g) {
        { g.size() } -> std::convertible_to<GridIndex>;
    }
    static GridIndex GetIndex(const G& grid, GridStartFrom gridStartFrom, GridIndex index) {
        return GetIndex(GridIndex{grid.size()}, gridStartFrom, index);
    }

    static std::vector<GridIndex> HorizontalIndex(int sizeX, int y);
    static std::vector<GridIndex> VerticalIndex(int sizeY, int x);
    static Vec3 OnPlane(Vec3 placement, Vector3Axis normal);

private:
    template <class T>
    static void Surrounding(NodeArray<T>& nodes, GridIndex centre, bool plusOnly, std::vector<T*>& out) {
        for (int x = centre.x - 1; x <= centre.x + 1; ++x) {
            for (int y = centre.y - 1; y <= centre.y + 1; ++y) {
                const bool sameX = x == centre.x;
                const bool sameY = y == centre.y;
                if (sameX && sameY) continue;
                if (plusOnly && !sameX && !sameY) continue;
                if (IsValidIndex(nodes, GridIndex{x, y})) out.push_back(&nodes(x, y));
            }
        }
    }
};

}  // namespace lw
