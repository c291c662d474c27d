#pragma once
#include <optional>

#include "platform/ui/Types.h"

namespace lw {

// Places rectangles in a texture atlas row by row ("shelves"), with a gap of `padding` pixels
// around each so that filtering never bleeds between neighbours. Place returns nothing when the
// atlas is full; Clear starts again.
class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1) : width_(width), height_(height), padding_(padding) {}

    // The top-left corner of a free width × height area.
    std::optional<Rect> Place(int width, int height);
    void Clear();

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_, padding_;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

}  // namespace lw
