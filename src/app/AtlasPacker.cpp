/*
 * Fills a shelf from left to right, and starts a new one below the tallest cell so far when the
 * width runs out.
 */
#include "app/AtlasPacker.h"

#include <algorithm>

namespace lw {

std::optional<Rect> AtlasPacker::Place(int width, int height) {
    // With padding 1, a 10 × 6 request takes a 12 × 8 cell and gets the corner one pixel inside
    // it.
    const int w = width + 2 * padding_, h = height + 2 * padding_;
    if (width < 0 || height < 0 || w > width_ || h > height_) return std::nullopt;
    if (cursorX_ + w > width_) {  // the shelf is full: start the next one under it
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h > height_) return std::nullopt;
    Rect r{static_cast<float>(cursorX_ + padding_), static_cast<float>(shelfY_ + padding_),
           static_cast<float>(width), static_cast<float>(height)};
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return r;
}

void AtlasPacker::Clear() { shelfY_ = shelfHeight_ = cursorX_ = 0; }

}  // namespace lw
