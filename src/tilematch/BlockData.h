#pragma once

namespace lw {

// The blocking of one board card, as last computed: blocked at all (an overlay dims it) and
// 90 % covered (its face is hidden too). A small value stored in the card's home cell.
struct BlockData {
    bool isBlocked = false;
    bool isBlocked90Percent = false;

    static const BlockData NoBlock;
    static const BlockData BlockHalfVisiable;
    static const BlockData BlockNoVisiable;

    constexpr bool operator==(const BlockData&) const = default;
};

inline constexpr BlockData BlockData::NoBlock{false, false};
inline constexpr BlockData BlockData::BlockHalfVisiable{true, false};
inline constexpr BlockData BlockData::BlockNoVisiable{true, true};

}  // namespace lw
