/*
 * Derives a small hash and a readable text from a cell index.
 */
#include "grid/GridIndex.h"

namespace lw {

std::int32_t GridIndex::GetHashCode() const {
    // The hash can be negative: (-1, -1) gives -1001 and then -31.
    const auto wrapped = static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(x) * 1000u;
    return static_cast<std::int32_t>(wrapped) % 97;
}

std::string GridIndex::ToString() const { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; }

}  // namespace lw
