#pragma once
#include <string>

#include "grid/GridIndex.h"
#include "grid/IEmptyCell.h"
#include "grid/Types.h"

namespace lw {

// A grid node that knows only its index and the 2D position of its centre. Game node types derive
// from it (the tile-match board's CardGridNode); grids own their nodes by value.
class EmptyCell {
public:
    EmptyCell() = default;
    EmptyCell(GridIndex index, Vec2 position) : _index(index), _position(position) {}

    GridIndex& index() { return _index; }
    const GridIndex& index() const { return _index; }
    Vec2& position() { return _position; }
    const Vec2& position() const { return _position; }

    // "Node " followed by the index text, for example "Node [3,7]".
    std::string ToString() const;

protected:
    GridIndex _index;
    Vec2 _position{0.0f, 0.0f};
};

static_assert(IEmptyCell<EmptyCell>);

}  // namespace lw
