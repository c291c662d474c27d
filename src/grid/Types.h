#pragma once
#include "platform/base/Math.h"

namespace lw {

// How a grid lays its cells out (see Grid<T>::GridToNodePosition for the formulas).
enum class GridType {
    TopLeft = 0,
    BottomLeft = 1,
    BottomRight = 2,
    TopRight = 3,
    EvenOddVertical = 4,
    OddEvenVertical = 5,
    EvenOddHorizontal = 6,
    OddEvenHorizontal = 7,
    RhombusLeft = 8,
    RhombusRight = 9,
    RhombusTop = 10,
    RhombusBottom = 11,
};

// Which corner a map's rows are counted from (GridExtension::GetIndex).
enum class GridStartFrom { Bottom_Left = 0, Top_Left = 1, Bottom_Right = 2, Top_Right = 3 };

// The normal of the plane a 2D placement is put on (GridExtension::GridIndexToV3).
enum class Vector3Axis { X = 0, Y = 1, Z = 2 };

}  // namespace lw
