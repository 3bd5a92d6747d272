/*
 * Checks the canvas pixel by pixel: colour conversion, lines, and filled rectangles. A line test
 * sets the pen colour, moves, draws, and then collects the pixels of that colour as a set. That
 * set is compared with points worked out by hand or by RulePoints(), which steps the same line
 * without touching a canvas; for lines that leave the bitmap, Inside() first drops the points
 * beyond it. Rectangle tests derive the expected colour of each pixel from its coordinates.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "main/canvas.h"

namespace {

using plotaris::Canvas;
using Pixel = std::pair<int, int>;

// Red sits in the low byte of a colour, so this is pure red.
constexpr plotaris::Colour kRed = 0x0000FF;

// The stepping rule, written out separately as a list of points from the start up to, but not
// including, the end.
std::vector<Pixel> RulePoints(int x0, int y0, int x1, int y1) {
    std::vector<Pixel> points;
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
    // Kept negative, so err is the sum of both distances and each step adds its own term.
    const int dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    // Equal coordinates give -1 here and in sy, which does no harm: on a horizontal line dy is 0,
    // err stays at dx, and 2 * dx is never <= dx, so y does not move.
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    for (;;) {
        // Tested before the point is stored, which leaves out the end and makes a line of no
        // length an empty list.
        if (x == x1 && y == y1) break;
        points.emplace_back(x, y);
        // Taken once for both tests below. The first one changes err, and reading err again would
        // spoil the diagonal steps, in which x and y move together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// Finds every pixel of the colour, whoever drew it, so the colour must not occur in the
// background. A set makes the drawing order irrelevant.
std::set<Pixel> PixelsOfColour(const Canvas& canvas, plotaris::Colour colour) {
    std::set<Pixel> found;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Image().pixel(x, y) == plotaris::ToQRgb(colour)) found.emplace(x, y);
        }
    }
    return found;
}

std::set<Pixel> Inside(const std::vector<Pixel>& points, int width, int height) {
    std::set<Pixel> inside;
    for (const auto& [x, y] : points) {
        // Valid columns run from 0 to width - 1 and rows from 0 to height - 1.
        if (x >= 0 && y >= 0 && x < width && y < height) inside.emplace(x, y);
    }
    return inside;
}

TEST(ColourConversion, RedIsTheLowByte) {
    EXPECT_EQ(plotaris::ToQRgb(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(plotaris::ToQRgb(0x808000), qRgb(0, 128, 128));  // teal
    // Three different bytes show the order: 0x12 is blue, 0x34 green and 0x56 red.
    EXPECT_EQ(plotaris::ToQRgb(0x123456), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(plotaris::FromQRgb(qRgb(0x56, 0x34, 0x12)), 0x123456u);
    EXPECT_EQ(plotaris::FromQRgb(qRgba(255, 0, 0, 0)), 0x0000FFu);  // alpha plays no part
}

TEST(CanvasLine, HandWorkedLineLeavesOutTheEnd) {
    Canvas canvas(10, 10);
    canvas.SetPenColour(kRed);
    canvas.MoveTo(0, 0);
    canvas.LineTo(5, 2);
    // Here dx = 5, dy = -2 and err starts at 3. The doubled error runs 6, 2, 8, 4, 10; x steps
    // each time, and y steps only where the value is at most 5, after the second and fourth
    // points.
    const std::set<Pixel> expected{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    EXPECT_EQ(PixelsOfColour(canvas, kRed), expected);
    // The pen stands on the end point although that pixel is not drawn, so a following line starts
    // there.
    EXPECT_EQ(canvas.PenX(), 5);
    EXPECT_EQ(canvas.PenY(), 2);
}

TEST(CanvasLine, EveryOctantFollowsTheRule) {
    // End points all round the start: both axes, both diagonals and slopes in every octant.
    const std::vector<Pixel> offsets{
        {17, 0},  {17, 5},   {17, 17},   {5, 17},   {0, 17},  {-5, 17}, {-17, 17}, {-17, 5},
        {-17, 0}, {-17, -5}, {-17, -17}, {-5, -17}, {0, -17}, {5, -17}, {17, -17}, {17, -5},
        {1, 0},   {0, 1},    {1, 1},     {-1, -1},  {23, 7},  {-7, 23}, {3, -29},  {-29, -3},
    };
    for (const auto& [ox, oy] : offsets) {
        SCOPED_TRACE(testing::Message() << "to offset (" << ox << ", " << oy << ")");
        Canvas canvas(64, 64);
        canvas.SetPenColour(kRed);
        // From the centre of a 64x64 canvas the longest offset, 29, reaches coordinate 3 at the
        // lowest, so nothing is clipped and the whole rule must appear.
        canvas.MoveTo(32, 32);
        canvas.LineTo(32 + ox, 32 + oy);
        const std::vector<Pixel> rule = RulePoints(32, 32, 32 + ox, 32 + oy);
        EXPECT_EQ(PixelsOfColour(canvas, kRed), std::set<Pixel>(rule.begin(), rule.end()));
        EXPECT_NE(canvas.Image().pixel(32 + ox, 32 + oy), plotaris::ToQRgb(kRed));
        EXPECT_EQ(canvas.Image().pixel(32, 32), plotaris::ToQRgb(kRed));
    }
}

TEST(CanvasLine, LineToTheCurrentPositionDrawsNothing) {
    Canvas canvas(8, 8);
    canvas.SetPenColour(kRed);
    canvas.MoveTo(3, 4);
    canvas.LineTo(3, 4);
    EXPECT_TRUE(PixelsOfColour(canvas, kRed).empty());
}

TEST(CanvasLine, ConsecutiveLinesJoinAndOnlyTheLastEndIsMissing) {
    Canvas canvas(20, 20);
    canvas.SetPenColour(kRed);
    canvas.MoveTo(2, 2);
    canvas.LineTo(10, 2);
    canvas.LineTo(10, 9);
    std::set<Pixel> expected;
    // The first line draws x = 2 to 9; the corner (10, 2) comes from the second line, which draws
    // its own start.
    for (int x = 2; x <= 10; ++x) expected.emplace(x, 2);
    // Stops at 8, because the end (10, 9) is left out.
    for (int y = 3; y < 9; ++y) expected.emplace(10, y);
    EXPECT_EQ(PixelsOfColour(canvas, kRed), expected);
}

TEST(CanvasLine, ClipsToTheBitmap) {
    struct Case {
        int x0, y0, x1, y1;
    };
    const std::vector<Case> cases{
        {-10, -5, 50, 40},    // enters through the top-left corner region
        {45, 3, -20, 30},     // leaves through the left edge
        {5, -100, 25, 200},   // steep, crossing top and bottom
        {-3, 10, 43, 10},     // horizontal, wider than the bitmap
        {-50, -50, -1, 100},  // wholly outside, left
        {40, 0, 90, 0},       // starts on the first column beyond the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        Canvas canvas(40, 30);
        canvas.SetPenColour(kRed);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
        // The rule is stepped along the full line and filtered afterwards, so clipping must not
        // shift the visible pixels, as restarting the steps at the bitmap's edge could. The line
        // wholly outside expects an empty set.
        EXPECT_EQ(PixelsOfColour(canvas, kRed), Inside(RulePoints(c.x0, c.y0, c.x1, c.y1), 40, 30));
    }
}

TEST(CanvasRectangle, OutlineOnFirstAndLastButOneFilledWhite) {
    Canvas canvas(12, 12);
    // Paint everything first so that the white fill shows.
    canvas.SetPenColour(0x00FF00);
    for (int y = 0; y < 12; ++y) {
        canvas.MoveTo(0, y);
        // The end is one past the last column, since a line to 11 would leave column 11 unpainted.
        canvas.LineTo(12, y);
    }
    canvas.SetPenColour(kRed);
    canvas.Rectangle(2, 3, 8, 10);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // Right and bottom are exclusive: Rectangle(2, 3, 8, 10) covers columns 2 to 7 and
            // rows 3 to 9, with the outline on the outermost of these.
            const bool inBox = x >= 2 && x <= 7 && y >= 3 && y <= 9;
            const bool outline = inBox && (x == 2 || x == 7 || y == 3 || y == 9);
            const plotaris::Colour expected =
                outline ? kRed : (inBox ? plotaris::kWhite : plotaris::Colour{0x00FF00});
            EXPECT_EQ(canvas.Image().pixel(x, y), plotaris::ToQRgb(expected));
        }
    }
}

TEST(CanvasRectangle, ClippedRectangleKeepsOnlyItsVisibleEdges) {
    Canvas canvas(10, 10);
    canvas.SetPenColour(kRed);
    canvas.Rectangle(-3, 4, 6, 25);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // Of the four edges, the left at x = -3 and the bottom at y = 24 are off the bitmap.
            // The top shows in columns 0 to 5 and the right edge, x = 5, from row 4 down.
            const bool outline = (y == 4 && x <= 5) || (x == 5 && y >= 4);
            EXPECT_EQ(canvas.Image().pixel(x, y) == plotaris::ToQRgb(kRed), outline);
        }
    }
    // The outline lies beyond every edge: only the white fill remains.
    canvas.Rectangle(-1, -1, 11, 11);
    // The edges now fall on -1 and 10, just outside 0 to 9, and the fill has also covered the red
    // of the first rectangle.
    EXPECT_TRUE(PixelsOfColour(canvas, kRed).empty());
    EXPECT_EQ(PixelsOfColour(canvas, plotaris::kWhite).size(), 100u);
}

TEST(CanvasRectangle, LeavesThePenPositionAlone) {
    Canvas canvas(10, 10);
    canvas.MoveTo(4, 5);
    // None of the corners equals (4, 5), so a rectangle that moved the pen to one of them would be
    // caught.
    canvas.Rectangle(0, 0, 3, 3);
    EXPECT_EQ(canvas.PenX(), 4);
    EXPECT_EQ(canvas.PenY(), 5);
}

}  // namespace
