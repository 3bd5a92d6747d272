// The colour grid's cells and the colour readable on a pick.
#include "windows/rules/colours.h"

#include <algorithm>

namespace colour_grid {

namespace {

// Maps points to cells of a row-by-row grid and picks a contrasting colour; division rounds down,
// so x = -1 gives column -1, not 0, before the clamp to the edge.
int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

int CellAt(int x, int y) {
    const int column = std::clamp(FloorDiv(x, kCellWidth), 0, kColumns - 1);
    const int row = std::clamp(FloorDiv(y, kCellHeight), 0, kRows - 1);
    return row * kColumns + column;
}

// Each axis stops at its own edge: one step right from cell 7 stays at 7 rather than wrapping to
// 8.
int CellMovedBy(int cell, int columns, int rows) {
    const int column = std::clamp(cell % kColumns + columns, 0, kColumns - 1);
    const int row = std::clamp(cell / kColumns + rows, 0, kRows - 1);
    return row * kColumns + column;
}

plotaris::Colour Contrast(plotaris::Colour colour) {
    plotaris::Colour result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // 0x008000 gives 0xFF00FF, as 128 already counts as bright.
        if (((colour >> shift) & 0xFF) < 128) result |= plotaris::Colour{0xFF} << shift;
    }
    return result;
}

}  // namespace colour_grid
