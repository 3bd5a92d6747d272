#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "main/canvas.h"

// The picture's geometry, its mappings between pixels and coordinates, and the empty axes.
namespace plotaris {

inline constexpr int W = 400;
inline constexpr int H = 320;

// x of column W div 2 + k.
long double ColumnToX(int k);
// Row of the value y; none when the product y * Scale, truncated, does not fit 32 bits (NaN
// included). The row itself may then lie beyond 32 bits, hence the wider result.
std::optional<std::int64_t> ValueToRow(long double y);
long double PointerToX(int X);
long double PointerToY(int Y);

struct ScaleTexts {
    std::string unit;  // length of one tick interval
    std::string xmax;  // "X (max)=..."
    std::string ymax;  // "Y (max)=..."
};

// Clears the canvas to the empty axes for the current Scale and restarts the colour cycle.
ScaleTexts DrawAxes(Canvas& canvas, char decimalSeparator);

}  // namespace plotaris
