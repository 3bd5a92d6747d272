/*
 * Checks the picture's arithmetic and its axes without a window: the drawing of axes and scale
 * texts on a canvas, and the mappings between function values, rows, columns and pointer
 * positions. They all hang on the global Scale, the number of pixels to one unit, with the origin
 * at column 200 and row 160. Values turn into rows by truncation toward zero and have no row
 * outside the 32-bit range, while pointer positions turn back into values by plain division.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/number_format.h"
#include "main/plot_area.h"
#include "windows/rules/state.h"

namespace {

using plotaris::H;
using plotaris::W;

// Scale is global and many tests here change it, so it is set to 200 before each test and put back
// afterwards for tests outside this fixture.
class PlotAreaTest : public testing::Test {
  protected:
    void SetUp() override { plotaris::Scale = 200; }
    void TearDown() override { plotaris::Scale = 200; }
};

// The expected picture, worked out apart from the drawing code: two full axes, and marks three
// pixels long at each multiple of 40, centred on the axis they cross.
bool IsAxisPixel(int x, int y) {
    if (x == 200 || y == 160) return true;
    if (x % 40 == 0 && y >= 159 && y <= 161) return true;  // marks on the x axis
    if (y % 40 == 0 && x >= 199 && x <= 201) return true;  // marks on the y axis
    return false;
}

TEST_F(PlotAreaTest, DrawAxesErasesAndDrawsAxesWithTheirMarks) {
    plotaris::Canvas canvas(W, H);
    canvas.SetPenColour(0x0000FF);
    canvas.MoveTo(0, 319);
    canvas.LineTo(400, 0);  // an earlier graph that must vanish
    // A value other than 0, so that the reset checked below can be seen.
    plotaris::PenIndex = 7;

    plotaris::DrawAxes(canvas, '.');

    // Wrong pixels are counted and reported once, as a failure for each would flood the output.
    int wrong = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const QRgb expected = IsAxisPixel(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (canvas.Image().pixel(x, y) != expected) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(canvas.Image().pixel(0, 319), qRgb(255, 255, 255));
    EXPECT_EQ(plotaris::PenIndex, 0);
    EXPECT_EQ(canvas.PenColour(), plotaris::kBlack);

    // Ten marks cross the horizontal axis and eight the vertical one, one of each at the centre.
    int xMarks = 0, yMarks = 0;
    // Row 161 lies just below the horizontal axis, so black there means a mark, at 0, 40 and so on
    // to 360: ten. The vertical axis crosses at 200, which is a mark's column anyway. Column 201
    // gives 0 to 280 in the same way: eight.
    for (int x = 0; x < W; ++x) xMarks += canvas.Image().pixel(x, 161) == qRgb(0, 0, 0);
    for (int y = 0; y < H; ++y) yMarks += canvas.Image().pixel(201, y) == qRgb(0, 0, 0);
    EXPECT_EQ(xMarks, 10);
    EXPECT_EQ(yMarks, 8);
}

// The texts are 40, 200 and 160 divided by Scale, with up to 15 significant digits: at Scale 3 the
// unit is 40/3 = 13.3333333333333. The last case is the largest value a 16-bit scale can hold.
TEST_F(PlotAreaTest, ScaleTexts) {
    struct Case {
        std::uint16_t scale;
        char separator;
        std::string unit, xmax, ymax;
    };
    const std::vector<Case> cases{
        {200, '.', "0.2", "X (max)=1", "Y (max)=0.8"},
        {1, '.', "40", "X (max)=200", "Y (max)=160"},
        {3, '.', "13.3333333333333", "X (max)=66.6666666666667", "Y (max)=53.3333333333333"},
        {3, ',', "13,3333333333333", "X (max)=66,6666666666667", "Y (max)=53,3333333333333"},
        {65535, '.', "0.000610360875867857", "X (max)=0.00305180437933928",
         "Y (max)=0.00244144350347143"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Scale " << c.scale);
        plotaris::Scale = c.scale;
        plotaris::Canvas canvas(W, H);
        const plotaris::ScaleTexts texts = plotaris::DrawAxes(canvas, c.separator);
        EXPECT_EQ(texts.unit, c.unit);
        EXPECT_EQ(texts.xmax, c.xmax);
        EXPECT_EQ(texts.ymax, c.ymax);
    }
}

// The row is 160 minus the truncated product, so 161.5 becomes 161 and gives row -1, while 0.5 and
// -0.5 both become 0 and give row 160. Rows outside the picture are returned as they are.
TEST_F(PlotAreaTest, ValueToRowTruncatesTowardZero) {
    plotaris::Scale = 1;  // the value is the product itself
    struct Case {
        long double product;
        // 64 bits, because the product is limited to 32 bits but the row is not: -2147483648 gives
        // row 2147483808.
        std::int64_t row;
    };
    const std::vector<Case> cases{
        {160.9L, 0},
        {161.5L, -1},
        {-160.9L, 320},
        {-161.5L, 321},
        {-0.5L, 160},
        {0.5L, 160},
        {159.9L, 1},
        {-0.7L, 160},
        {0.0L, 160},
        {-0.0L, 160},
        {2147483647.9L, 160 - 2147483647LL},
        // The row itself needs more than 32 bits here.
        {-2147483648.9L, 160 + 2147483648LL},
        // Halves that round to an even neighbour, and values a hair from a whole number.
        {2.5L, 158},
        {3.5L, 157},
        {-2.5L, 162},
        {-3.5L, 163},
        {0.99999999999999999995L, 160},
        {-0.99999999999999999995L, 160},
        {1e-4000L, 160},
        {-2147483648.5L, 160 + 2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "product " << static_cast<double>(c.product));
        const auto row = plotaris::ValueToRow(c.product);
        // Must hold before the row is read, as an empty optional has no value. The values just
        // below 1 need long double all the way: as a double, 0.99999999999999999995 would round to
        // 1 and give row 159.
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(*row, c.row);
    }
}

TEST_F(PlotAreaTest, ValueToRowIsTheTruncatedProductForAnyValue) {
    plotaris::Scale = 1;
    // A fixed seed gives the same values on each run, so a failure can be repeated. The shift
    // drops the low bits, which are the least random ones in this kind of generator.
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 300000; ++i) {
        // Whole numbers, halves and fractions of every size up to the 32-bit limit, both signs.
        const int bits = static_cast<int>(next() % 32);
        // With 0 to 31 bits, small and large numbers come up equally often. The whole part is at
        // most 2147483647 and the fraction stays below 1, so each product has a row.
        const long double whole = static_cast<long double>(next() % (1ULL << bits));
        const long double fraction =
            i % 3 == 0 ? 0.5L : static_cast<long double>(next() % 1000000) / 1000000.0L;
        // The sign follows the parity of i and the exact halves come at each third i, so halves
        // occur with both signs.
        const long double y = (i & 1 ? -1 : 1) * (whole + fraction);
        const auto row = plotaris::ValueToRow(y);
        ASSERT_TRUE(row.has_value()) << static_cast<double>(y);
        ASSERT_EQ(*row, 160 - static_cast<std::int64_t>(std::trunc(y))) << static_cast<double>(y);
    }
}

TEST_F(PlotAreaTest, ValueToRowHasNoRowBeyond32Bits) {
    plotaris::Scale = 1;
    // The first two are the nearest whole numbers outside the range, which reaches one further on
    // the negative side. Infinity and NaN must be refused as well, since they have no integer to
    // truncate to.
    for (long double y : {2147483648.0L, -2147483649.0L, 1e30L, -1e4000L,
                          std::numeric_limits<long double>::infinity(),
                          std::numeric_limits<long double>::quiet_NaN()}) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(y));
        EXPECT_FALSE(plotaris::ValueToRow(y).has_value());
    }
    // The limit depends on the product, not on the value.
    plotaris::Scale = 200;
    // 10737418 times 200 is 2147483600, which still fits; one more gives 2147483800, which does
    // not.
    EXPECT_TRUE(plotaris::ValueToRow(10737418.0L).has_value());
    EXPECT_FALSE(plotaris::ValueToRow(10737419.0L).has_value());
}

TEST_F(PlotAreaTest, ColumnAndPointerMappings) {
    EXPECT_EQ(plotaris::ColumnToX(-200), -1.0L);
    EXPECT_EQ(plotaris::ColumnToX(200), 1.0L);
    // Compared exactly: the quotient must be computed in long double, as a double's 0.005 is a
    // different number.
    EXPECT_EQ(plotaris::ColumnToX(1), 0.005L);

    // Compared as the text the user reads, so differences beyond 15 digits do not matter.
    auto shown = [](long double v) { return engine::FormatGeneral(v, '.'); };
    // Columns count from the origin and pointer positions from the picture's corner, so pointer 0
    // and column -200 are the same x.
    EXPECT_EQ(shown(plotaris::PointerToX(0)), "-1");
    EXPECT_EQ(shown(plotaris::PointerToY(0)), "0.8");
    EXPECT_EQ(shown(plotaris::PointerToX(200)), "0");
    EXPECT_EQ(shown(plotaris::PointerToY(160)), "0");
    EXPECT_EQ(shown(plotaris::PointerToX(399)), "0.995");
    EXPECT_EQ(shown(plotaris::PointerToY(319)), "-0.795");
    // Beyond the picture (a held button) the same mapping goes on.
    EXPECT_EQ(shown(plotaris::PointerToX(-40)), "-1.2");
    EXPECT_EQ(shown(plotaris::PointerToY(400)), "-1.2");

    plotaris::Scale = 3;
    // (1 - 200)/3 = -66.3333333333333 across, and (160 - 1)/3 = 53 exactly upward.
    EXPECT_EQ(shown(plotaris::PointerToX(1)), "-66.3333333333333");
    EXPECT_EQ(shown(plotaris::PointerToY(1)), "53");
}

}  // namespace
