#pragma once
#include <filesystem>
#include <memory>

#include "app/Font.h"

namespace lw {

// The game's two text fonts, regular and bold, read from the fonts list (assets/app/fonts.txt:
// lines "regular PATH" or "bold PATH", '#' comments; the first readable file of each style
// wins). A missing bold falls back to the regular font. Throws std::runtime_error naming the list
// when no regular font can be read. Owned by the renderer.
class FontSet {
public:
    explicit FontSet(const std::filesystem::path& list);

    const Font& Regular() const { return *regular_; }
    const Font& Bold() const { return bold_ ? *bold_ : *regular_; }
    const Font& Get(bool bold) const { return bold ? Bold() : Regular(); }

    // The list shipped with the game (assets/app/fonts.txt).
    static std::filesystem::path DefaultList();

private:
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
};

}  // namespace lw
