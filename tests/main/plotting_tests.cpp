#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "main/plot_area.h"
#include "main/plotting.h"
#include "windows/rules/state.h"

namespace {

using plotaris::H;
using plotaris::PlotOutcome;
using plotaris::W;

constexpr plotaris::Colour kAqua = 0xFFFF00;

class PlottingTest : public testing::Test {
  protected:
    void SetUp() override {
        plotaris::Scale = 200;
        plotaris::DrawAxes(canvas, '.');
        axes = canvas.Image().copy();
    }
    void TearDown() override { plotaris::Scale = 200; }

    plotaris::PlotResult Plot(const std::string& text,
                              plotaris::Colour background = plotaris::kTeal) {
        return plotaris::PlotFunction(canvas, text, background);
    }
    QRgb At(int x, int y) const { return canvas.Image().pixel(x, y); }
    bool Changed(int x, int y) const { return At(x, y) != axes.pixel(x, y); }
    int ChangedInColumns(int from, int to) const {
        int n = 0;
        for (int x = from; x <= to; ++x)
            for (int y = 0; y < H; ++y) n += Changed(x, y);
        return n;
    }

    plotaris::Canvas canvas{W, H};
    QImage axes;
};

TEST_F(PlottingTest, ZeroIsOneLineOverTheAxis) {
    const plotaris::PlotResult result = Plot("0");
    EXPECT_EQ(result.outcome, PlotOutcome::Completed);
    EXPECT_EQ(result.text, "0");
    EXPECT_EQ(plotaris::PenIndex, 1);
    const QRgb maroon = plotaris::ToQRgb(plotaris::PlotColors[1]);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(At(x, y), y == 160 ? maroon : axes.pixel(x, y));
        }
    }
    EXPECT_EQ(canvas.PenColour(), plotaris::kBlack);
}

TEST_F(PlottingTest, ConstantAboveThePictureDrawsNothingButCompletes) {
    const plotaris::PlotResult result = Plot("1");
    EXPECT_EQ(result.outcome, PlotOutcome::Completed);
    EXPECT_EQ(canvas.Image(), axes);
    EXPECT_EQ(plotaris::PenIndex, 1);
}

TEST_F(PlottingTest, RowJustBelowTheBitmapCountsAsInside) {
    // At the centre column abs(x)-0.8025 is -0.8025, 200 times -160.5: row 320, one below the
    // bitmap. The lines on either side still end there, so pixel (199, 319) is drawn as the
    // start of the line down to it; were row 320 not drawable, the pen would lift instead.
    ASSERT_EQ(Plot("abs(x)-0.8025").outcome, PlotOutcome::Completed);
    // Rows step by at most one a column, so every line draws its start point alone: the pixels
    // are the points of the columns 0 to 399 that lie inside.
    auto rowAt = [](int column) {
        const long double value = std::abs(column - 200) / 200.0L - 0.8025L;
        return 160 - static_cast<int>(std::trunc(value * 200));
    };
    ASSERT_EQ(rowAt(200), 320);
    ASSERT_EQ(rowAt(199), 319);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(Changed(x, y), rowAt(x) == y);
        }
    }
}

TEST_F(PlottingTest, UpperCaseLettersOnlyAreLowered) {
    const plotaris::PlotResult upper = Plot("SIN(X)");
    EXPECT_EQ(upper.outcome, PlotOutcome::Completed);
    EXPECT_EQ(upper.text, "sin(x)");
    const QImage viaUpper = canvas.Image().copy();

    plotaris::DrawAxes(canvas, '.');
    Plot("sin(x)");
    EXPECT_EQ(canvas.Image(), viaUpper);

    // Baltic capitals (here "Ą", 0xC0 in the code page) are not letters A to Z.
    EXPECT_EQ(Plot("X\xC0Z").text, "x\xC0z");
}

TEST_F(PlottingTest, SquareRootIsDrawnOnlyWhereDefined) {
    ASSERT_EQ(Plot("sqrt(x)").outcome, PlotOutcome::Completed);
    EXPECT_EQ(ChangedInColumns(0, 199), 0);

    // Rows of the points, and the last column whose point lies inside.
    auto rowAt = [](int column) {
        return plotaris::ValueToRow(std::sqrt(static_cast<long double>(column - 200) / 200));
    };
    int last = 200;
    while (last + 1 <= 400 && *rowAt(last + 1) >= 0) ++last;
    EXPECT_EQ(last, 329);  // 0.645 gives 160.6 and row 0; 0.65 gives row -1
    for (int c = 200; c < last; ++c) {
        SCOPED_TRACE(testing::Message() << "column " << c);
        EXPECT_TRUE(Changed(c, static_cast<int>(*rowAt(c))));
    }
    EXPECT_EQ(ChangedInColumns(last + 1, 399), 0);
}

TEST_F(PlottingTest, NoLineAcrossAColumnWithoutValue) {
    // -0.5 left of the centre (row 260), 0.5 right of it (row 60), no value at 0.
    ASSERT_EQ(Plot("0.5*abs(x)/x").outcome, PlotOutcome::Completed);
    for (int y = 0; y < H; ++y) EXPECT_FALSE(Changed(200, y)) << "row " << y;
    EXPECT_FALSE(Changed(199, 260));  // the end of the left stroke is not drawn
    EXPECT_TRUE(Changed(198, 260));
    EXPECT_TRUE(Changed(201, 60));                   // the right stroke starts here
    EXPECT_EQ(ChangedInColumns(0, 399), 199 + 199);  // columns 0-198 and 201-399
}

TEST_F(PlottingTest, ColourCycleSkipsTheBackground) {
    struct Case {
        plotaris::Colour background;
        std::vector<int> indices;
    };
    const std::vector<Case> cases{
        {plotaris::kTeal, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 0, 1, 2}},
        {kAqua, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 0, 1}},
        {plotaris::kBlack, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << std::hex << c.background);
        plotaris::DrawAxes(canvas, '.');
        for (std::size_t i = 0; i < c.indices.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "graph " << i + 1);
            Plot("0", c.background);
            EXPECT_EQ(plotaris::PenIndex, c.indices[i]);
            EXPECT_EQ(At(5, 160), plotaris::ToQRgb(plotaris::PlotColors[c.indices[i]]));
        }
    }
}

TEST_F(PlottingTest, SyntaxErrorStopsWithTheColourAdvanced) {
    plotaris::PenIndex = 4;
    const plotaris::PlotResult result = Plot("sin(x");
    EXPECT_EQ(result.outcome, PlotOutcome::SyntaxError);
    EXPECT_EQ(plotaris::PenIndex, 5);
    EXPECT_EQ(canvas.Image(), axes);

    // Found only from the centre on: no value for x < 0 hides the unknown name there.
    EXPECT_EQ(Plot("sqrt(x)+foo(x)").outcome, PlotOutcome::SyntaxError);
    EXPECT_EQ(plotaris::PenIndex, 7);  // teal skipped
}

TEST_F(PlottingTest, EmptyTextChangesNothing) {
    plotaris::PenIndex = 5;
    const plotaris::PlotResult result = Plot("");
    EXPECT_EQ(result.outcome, PlotOutcome::Empty);
    EXPECT_EQ(plotaris::PenIndex, 5);
    EXPECT_EQ(canvas.Image(), axes);
}

TEST_F(PlottingTest, FloatingPointErrorOnlyLiftsThePen) {
    // Near 0 the exponent overflows the extended range; elsewhere the graph is visible.
    plotaris::Scale = 150;
    engine::XValue = 1.0L / 150;
    engine::EvalError = 0;
    ASSERT_THROW(engine::EvaluateExpression("1/exp(1/x^2)"), engine::FloatingPointError);

    EXPECT_EQ(Plot("1/exp(1/x^2)").outcome, PlotOutcome::Completed);
    EXPECT_GT(ChangedInColumns(0, 190), 0);
    EXPECT_GT(ChangedInColumns(210, 399), 0);
    EXPECT_EQ(canvas.PenColour(), plotaris::kBlack);
}

TEST_F(PlottingTest, FastGrowingFunctionsCompleteAtSmallScale) {
    plotaris::Scale = 1;
    for (const char* text : {"exp(1/x^2)", "x^5", "exp(x*100)"}) {
        SCOPED_TRACE(text);
        plotaris::DrawAxes(canvas, '.');
        EXPECT_EQ(Plot(text).outcome, PlotOutcome::Completed);
    }
    // x^5 keeps its few visible columns around the centre.
    plotaris::DrawAxes(canvas, '.');
    Plot("x^5");
    EXPECT_GT(ChangedInColumns(197, 203), 0);
    EXPECT_EQ(ChangedInColumns(0, 196) + ChangedInColumns(204, 399), 0);
}

}  // namespace
