#pragma once

#include <array>

#include "resources/palette.h"

// The rules of the colour grid's sixteen cells, free of widgets.
namespace colour_grid {

inline constexpr int kColumns = 4;
inline constexpr int kRows = 4;
inline constexpr int kCellWidth = 46;
inline constexpr int kCellHeight = 26;

// Cell 0 at the top left, row by row.
inline constexpr const std::array<plotaris::Colour, kColumns* kRows>& kColours =
    plotaris::kStandardColours;

// The cell under a point of the grid; a point outside counts as the nearest edge cell.
int CellAt(int x, int y);

// Readable on the colour: each of red, green and blue full where the colour's is dark, else 0.
plotaris::Colour Contrast(plotaris::Colour colour);

}  // namespace colour_grid
