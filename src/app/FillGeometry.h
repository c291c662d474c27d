#pragma once
#include <vector>

#include "platform/ui/Types.h"

namespace lw {

// The part of an image that its fill shows, as triangles (three points each) in the image's unit
// square: (0, 0) its top-left corner, (1, 1) its bottom-right (y down, like the screen). The
// renderer maps the points onto the widget's corners and uses them as texture coordinates too.
// Horizontal and vertical fills are one rectangle growing from the origin edge; a Radial360 fill is
// a fan around the centre sweeping `amount` of a full turn from the origin side, clockwise on screen
// unless `clockwise` is false. FillMethod::None, or an amount of 1 or more, is the whole square; an
// amount of 0 or less is nothing.
std::vector<Vec2> FillTriangles(FillMethod method, FillOrigin origin, bool clockwise, float amount);

}  // namespace lw
