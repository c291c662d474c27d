#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "grid/GridIndex.h"

namespace lw {

// A two-dimensional array of nodes [sizeX, sizeY], stored by value in x-major order: (0, 0), (0, 1),
// …, (0, sizeY - 1), (1, 0), … — the order iteration visits them. Node addresses stay fixed for the
// array's lifetime, also when the array is moved. Owned by the grid that built it (or by the caller
// of the GridExtension queries).
template <class T>
class NodeArray {
public:
    NodeArray() = default;

    // Makes every node with make(x, y), x-major. Throws std::invalid_argument on a negative size.
    template <class Make>
    static NodeArray Build(int sizeX, int sizeY, Make&& make) {
        if (sizeX < 0 || sizeY < 0) {
            throw std::invalid_argument("Grid size " + GridIndex{sizeX, sizeY}.ToString() + " is negative");
        }
        NodeArray array;
        array.sizeX_ = sizeX;
        array.sizeY_ = sizeY;
        array.nodes_.reserve(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY));
        for (int x = 0; x < sizeX; ++x) {
            for (int y = 0; y < sizeY; ++y) array.nodes_.push_back(make(x, y));
        }
        return array;
    }

    // Length of dimension 0 (x) or 1 (y).
    int GetLength(int dimension) const { return dimension == 0 ? sizeX_ : sizeY_; }
    bool Empty() const { return nodes_.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && x < sizeX_ && y >= 0 && y < sizeY_; }

    // Checked access: an index outside the array throws std::out_of_range naming it.
    T& operator()(int x, int y) { return nodes_[Offset(x, y)]; }
    const T& operator()(int x, int y) const { return nodes_[Offset(x, y)]; }
    T& operator[](GridIndex index) { return (*this)(index.x, index.y); }
    const T& operator[](GridIndex index) const { return (*this)(index.x, index.y); }

    auto begin() { return nodes_.begin(); }
    auto end() { return nodes_.end(); }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

private:
    std::size_t Offset(int x, int y) const {
        if (!Contains(x, y)) {
            throw std::out_of_range("Grid index " + GridIndex{x, y}.ToString() + " is outside the " +
                                    std::to_string(sizeX_) + "x" + std::to_string(sizeY_) + " node array");
        }
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeY_) + static_cast<std::size_t>(y);
    }

    int sizeX_ = 0;
    int sizeY_ = 0;
    std::vector<T> nodes_;
};

}  // namespace lw
