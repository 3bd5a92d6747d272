/*
 * Checks the 16-cell colour grid: its palette, the mapping of a point to a cell, and the contrast
 * colour.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "tests/support/colour_test_support.h"
#include "windows/rules/colours.h"

namespace {

TEST(ColourGridRules, EveryCellHoldsItsColourOfTheClassicPalette) {
    for (int cell = 0; cell < 16; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(colour_grid::kColours[cell], CellColour(cell));
        // Both directions are checked, so swapped channels in just one of the conversions would
        // show.
        EXPECT_EQ(plotaris::ToQRgb(colour_grid::kColours[cell]), CellQRgb(cell));
        EXPECT_EQ(plotaris::FromQRgb(CellQRgb(cell)), CellColour(cell));
    }
}

// Cells are 46 wide and 26 high, four to a row: (137, 77) is column 2, row 2, so cell 10. Outside
// points are clamped per axis: (5000, 60) becomes column 3, row 2, cell 11.
TEST(ColourGridRules, APointCountsForTheCellUnderItOrTheNearestEdgeCell) {
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {
        {0, 0, 0},      {45, 25, 0},   {46, 0, 1},     {0, 26, 4},    {183, 103, 15},
        {184, 104, 15}, {-1, -1, 0},   {-1000, 30, 4}, {100, -5, 2},  {5000, 60, 11},
        {47, 27, 5},    {138, 78, 15}, {137, 77, 10},  {92, 103, 14}, {-46, 52, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colour_grid::CellAt(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

// Each channel is decided alone: up to 0x7F gives 0xFF, from 0x80 gives 0.
TEST(ColourGridRules, TheContrastIsFullWhereAChannelIsDarkAndZeroWhereItIsLight) {
    struct Case {
        plotaris::Colour colour, contrast;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x808080, 0x000000}, {0x7F7F7F, 0xFFFFFF},
        {0x0000FF, 0xFFFF00}, {0x008000, 0xFF00FF}, {0xC0C0C0, 0x000000}, {0x800000, 0x00FFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colour_grid::Contrast(c.colour), c.contrast) << std::hex << c.colour;
}

}  // namespace
