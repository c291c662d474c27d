#pragma once
#include <cstdint>
#include <string>

namespace lw {

// A cell of a grid: column x and row y. A plain value; Negative (-1, -1) stands for "no cell".
struct GridIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static const GridIndex Zero;
    static const GridIndex Negative;

    // False when either component is -1 (other negative values count as valid).
    constexpr bool IsValid() const { return x != -1 && y != -1; }
    constexpr bool Equals(const GridIndex& other) const { return *this == other; }
    constexpr bool operator==(const GridIndex&) const = default;

    constexpr GridIndex operator+(const GridIndex& o) const { return {x + o.x, y + o.y}; }
    constexpr GridIndex operator-(const GridIndex& o) const { return {x - o.x, y - o.y}; }

    // (y + x * 1000) mod 97, the remainder taking the sign of the dividend; the product wraps
    // around on 32-bit overflow instead of being undefined.
    std::int32_t GetHashCode() const;
    // "[x,y]", for example "[3,7]".
    std::string ToString() const;
};

inline constexpr GridIndex GridIndex::Zero{0, 0};
inline constexpr GridIndex GridIndex::Negative{-1, -1};

}  // namespace lw
