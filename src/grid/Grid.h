#pragma once
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "grid/GridConfig.h"
#include "grid/GridExtension.h"
#include "grid/GridGeometry.h"
#include "grid/GridIndex.h"
#include "grid/GridRect.h"
#include "grid/IEmptyCell.h"
#include "grid/NodeArray.h"
#include "grid/Types.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace lw {

// A rectangular grid of nodes of type T, centred on its configured position. Each node knows its
// index and the 2D position of its cell's centre under the grid's layout (gridType). The grid owns
// its nodes by value; pointers and references to them stay valid until the next Rebuild() or Clear().
//
// Layouts, with i = index.x, j = index.y, stepX = scale.x + space.x, stepY = scale.y + space.y,
// left(i) = position.x + scaleXHalf + stepX·i - width/2, right(i) = position.x - scaleXHalf - stepX·i
// + width/2, bottom(j) = position.y + scaleYHalf + stepY·j - height/2, top(j) mirrored like right(i):
//   TopLeft (left, top)  BottomLeft (left, bottom)  BottomRight (right, bottom)  TopRight (right, top)
//   EvenOddVertical / OddEvenVertical: bottom lowered by half a cell in even / odd columns
//   EvenOddHorizontal / OddEvenHorizontal: left moved by half a cell to the left in even / odd rows
//   RhombusLeft / RhombusRight: x = left ∓ stepX·j      RhombusTop / RhombusBottom: y = bottom ± stepY·i
//   any other value: (i, j)
// With BottomLeft, cell (0, 0) is the lower-left cell. Iteration is x-major: (0, 0), (0, 1), …
template <IEmptyCell T>
class Grid {
public:
    // Direction bits; no operation uses them.
    static constexpr int UP = 2;
    static constexpr int LEFT = 4;
    static constexpr int DOWN = 8;
    static constexpr int RIGHT = 16;

    GridType gridType = GridType::BottomLeft;  // callers may change it; takes effect at the next placement

    explicit Grid(const GridConfig& config) {
        geometry_.space = config.space;
        geometry_.size = config.size;
        geometry_.scale = config.scale;
        geometry_.position = config.position;
        InitData();
    }

    // Recomputes the derived values (the constructor computed them too) and makes a new node array [size.x,
    // size.y], x-major: each node comes from objectCreationFunction (T's default constructor when none is
    // given) and gets its index and placement. Returns the new array. A negative size throws
    // std::invalid_argument.
    NodeArray<T>& Rebuild(const std::function<T()>& objectCreationFunction = {}) {
        InitData();
        nodes_ = NodeArray<T>::Build(geometry_.size.x, geometry_.size.y, [&](int x, int y) {
            T node = objectCreationFunction ? objectCreationFunction() : T();
            node.index() = GridIndex{x, y};
            node.position() = PlanePosition(GridIndex{x, y});
            return node;
        });
        return nodes_;
    }

    // Drops the node array.
    void Clear() { nodes_ = NodeArray<T>(); }

    // Places every node again at the placement of its own index (after a change of gridType).
    void Update() {
        for (T& node : nodes_) node.position() = PlanePosition(node.index());
    }

    // Recomputes the derived values from the grid's own configuration, then Update(). The given
    // configuration is NOT taken over: the grid keeps the one it was constructed with.
    void Rearrange(const GridConfig& config) {
        (void)config;
        InitData();
        Update();
    }

    // Checked node access: an index outside the node array (or a grid not yet built) throws
    // std::out_of_range. Call Contain() first where a lookup may fall outside.
    T& operator()(int x, int y) { return nodes_(x, y); }
    const T& operator()(int x, int y) const { return nodes_(x, y); }
    T& operator[](GridIndex index) { return nodes_[index]; }
    const T& operator[](GridIndex index) const { return nodes_[index]; }

    NodeArray<T>& nodes() { return nodes_; }
    const NodeArray<T>& nodes() const { return nodes_; }

    // Configured size; 0 <= x < size.x and 0 <= y < size.y.
    bool Contain(GridIndex index) const {
        return index.x >= 0 && index.x < geometry_.size.x && index.y >= 0 && index.y < geometry_.size.y;
    }
    // The point lies in rect (half-open: the upper and right edges are outside).
    bool Contain(Vec2 pos) const { return geometry_.rect.Contains(pos); }
    // Against the built node array: false for every index before Rebuild() and after Clear().
    bool IsValidIndex(GridIndex index) const { return GridExtension::IsValidIndex(nodes_, index); }

    GridIndex size() const { return geometry_.size; }
    int maxRow() const { return nodes_.GetLength(0); }     // size.x once built, else 0
    int maxColumn() const { return nodes_.GetLength(1); }  // size.y once built, else 0

    Vec2 space() const { return geometry_.space; }
    Vec2 scale() const { return geometry_.scale; }
    Vec3 position() const { return geometry_.position; }
    // Derived values, set by Rebuild() and Rearrange().
    float width() const { return geometry_.width; }
    float height() const { return geometry_.height; }
    float scaleXHalf() const { return geometry_.scaleXHalf; }
    float scaleYHalf() const { return geometry_.scaleYHalf; }
    const GridRect& rect() const { return geometry_.rect; }

    // Centre of a cell under the current gridType (z = 0); a node stands for its index.
    Vec3 GridToNodePosition(GridIndex index) const { return geometry_.Placement(gridType, index); }
    Vec3 GridToNodePosition(const T& node) const { return GridToNodePosition(node.index()); }
    Vec3 GridIndexToVector(GridIndex index) const { return GridToNodePosition(index); }
    Vec3 GridIndexToVector(const T& node) const { return GridToNodePosition(node.index()); }

    // See GridGeometry::VectorToGridIndex: inverts the BottomLeft placement only for a grid centred at
    // the origin without spacing. VectorToGridIndexUsingRect works for every layout.
    GridIndex VectorToGridIndex(Vec2 pos) const { return geometry_.VectorToGridIndex(pos); }

    // Index of the first node, x-major, whose cell (its position ± half a cell, half-open) contains
    // pos; Negative when none does.
    GridIndex VectorToGridIndexUsingRect(Vec2 pos) const {
        const Vec2 cell{geometry_.scale.x, geometry_.scale.y};
        for (const T& node : nodes_) {
            if (GridRect::FromCenter(node.position(), cell).Contains(pos)) return node.index();
        }
        return GridIndex::Negative;
    }

    // A node at a uniformly drawn x and y (see GridExtension::Random).
    T& Random(lw::Random& random) { return GridExtension::Random(nodes_, random); }

    std::vector<T*> GetNeighboursCrossSign(const T& node) {
        return GridExtension::GetNeighboursCrossSign(nodes_, node);
    }
    std::vector<T*> GetNeighboursPlusSign(const T& node) {
        return GridExtension::GetNeighboursPlusSign(nodes_, node);
    }
    std::vector<T*>& GetNeighboursPlusSign(const T& node, std::vector<T*>& list) {
        return GridExtension::GetNeighboursPlusSign(nodes_, node, list);
    }
    std::vector<T*> GetNeighboursInPerticulerRow(GridIndex index) {
        return GridExtension::GetNeighboursInPerticulerRow(nodes_, index);
    }
    std::vector<T*> GetNeighboursInPerticulerColumn(GridIndex index) {
        return GridExtension::GetNeighboursInPerticulerColumn(nodes_, index);
    }

    std::vector<GridIndex> GetHorizontalIndex(int y) const {
        return GridExtension::HorizontalIndex(geometry_.size.x, y);
    }
    std::vector<GridIndex> GetVerticalIndex(int x) const {
        return GridExtension::VerticalIndex(geometry_.size.y, x);
    }

    // The full diagonal through `selected` (empty when it lies outside the grid). ForwadSlash: from its
    // lower-left end up to its upper-right end. Otherwise the rising diagonal from its lower-right end
    // toward the upper left, down to and including the cell in column 0 when the diagonal reaches it.
    std::vector<GridIndex> GetDiagonalIndex(GridIndex selected, bool ForwadSlash) const {
        std::vector<GridIndex> result;
        if (!Contain(selected)) return result;
        const GridIndex extent = geometry_.size;
        if (ForwadSlash) {
            const int back = std::min(selected.x, selected.y);
            for (GridIndex i{selected.x - back, selected.y - back}; i.x < extent.x && i.y < extent.y;
                 ++i.x, ++i.y) {
                result.push_back(i);
            }
        } else {
            const int back = std::min(extent.x - 1 - selected.x, selected.y);
            for (GridIndex i{selected.x + back, selected.y - back}; i.x >= 0 && i.y < extent.y;
                 --i.x, ++i.y) {
                result.push_back(i);
            }
        }
        return result;
    }

    // Corners of a cell centred at pos: lower-left, lower-right, upper-right, upper-left.
    std::array<Vec2, 4> GetVertices(Vec2 pos) const { return geometry_.GetVertices(pos); }

    // Calls eachNode on every node, x-major. With no action or no nodes it logs the error
    // "Grid data or function is null" and calls nothing.
    void ForEach(const std::function<void(T&)>& eachNode) {
        if (!eachNode || nodes_.Empty()) {
            Log::Error("Grid data or function is null");
            return;
        }
        for (T& node : nodes_) eachNode(node);
    }

    auto begin() { return nodes_.begin(); }
    auto end() { return nodes_.end(); }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

private:
    void InitData() { geometry_.InitData(); }
    Vec2 PlanePosition(GridIndex index) const {
        const Vec3 p = GridToNodePosition(index);
        return {p.x, p.y};
    }

    GridGeometry geometry_;
    NodeArray<T> nodes_;
};

}  // namespace lw
