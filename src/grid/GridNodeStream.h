#pragma once
#include "grid/Grid.h"
#include "grid/GridIndex.h"

namespace lw {

// Walks a grid in a serpentine: row 0 left to right, row 1 right to left, and so on upward.
// Holds a non-owning pointer to the grid, which must outlive the stream.
template <IEmptyCell T>
class GridNodeStream {
public:
    explicit GridNodeStream(Grid<T>& walked) : grid(&walked) {}

    // The first call returns node (0, 0); each later call steps one cell along the current row, or
    // moves one row up at the row's end and turns. Past the last node the lookup throws
    // std::out_of_range (check HasNext() first) and the stream does not move.
    T& Next() {
        const GridIndex next = NextIndex();
        T& node = (*grid)[next];
        isforward = NextForward();
        lastIndex = next;
        return node;
    }

    // Whether the index Next() would move to lies in the grid.
    bool HasNext() const { return grid->Contain(NextIndex()); }

    Grid<T>* grid;
    GridIndex lastIndex = GridIndex::Negative;
    bool isforward = true;

private:
    GridIndex NextIndex() const {
        if (lastIndex == GridIndex::Negative) return GridIndex::Zero;
        const int x = lastIndex.x + (isforward ? 1 : -1);
        if (isforward && x >= grid->size().x) return {grid->size().x - 1, lastIndex.y + 1};
        if (!isforward && x < 0) return {0, lastIndex.y + 1};
        return {x, lastIndex.y};
    }
    bool NextForward() const {
        if (lastIndex == GridIndex::Negative) return true;
        const int x = lastIndex.x + (isforward ? 1 : -1);
        if (isforward && x >= grid->size().x) return false;
        if (!isforward && x < 0) return true;
        return isforward;
    }
};

}  // namespace lw
