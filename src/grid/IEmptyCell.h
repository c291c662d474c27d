#pragma once
#include <concepts>

#include "grid/GridIndex.h"
#include "grid/Types.h"

namespace lw {

// What a grid's node type offers: its index and the 2D position of its centre, both readable and
// writable through reference accessors. EmptyCell is the plain implementation node types derive from.
template <class T>
concept IEmptyCell = requires(T& node, const T& constNode) {
    { node.index() } -> std::same_as<GridIndex&>;
    { node.position() } -> std::same_as<Vec2&>;
    { constNode.index() } -> std::same_as<const GridIndex&>;
    { constNode.position() } -> std::same_as<const Vec2&>;
};

}  // namespace lw
