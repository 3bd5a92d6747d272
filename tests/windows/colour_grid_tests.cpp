/*
 * Drives a TColorGrid with simulated mouse and key input and checks the result in three ways:
 * through its index and colour getters, through the pixels it paints and through its accessibility
 * interface. Expected places and colours come from the shared Cell helpers, which number the
 * sixteen cells row by row, four to a row, each 46 by 26 pixels. The fixture shows a new grid
 * before each test and records the buttons held down, and several tests replace that grid for each
 * case so that the picks start at cell 0 again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "tests/support/colour_test_support.h"
#include "windows/colour_grid.h"

#include <QAccessible>
#include <QPushButton>
#include <set>
#include <utility>
#include <vector>
#include "windows/window_style.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Press and Release keep `held` in step with what QTest believes is down, so that TearDown can let
// go of buttons left held when an assertion ends a test early.
class ColourGridTest : public testing::Test {
  protected:
    void SetUp() override {
        grid = std::make_unique<TColorGrid>();
        grid->setFont(window_style::SmallFont());
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    void TearDown() override {
        // QTest remembers held buttons across widgets; let none leak into the next test.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held.count(b)) QTest::mouseRelease(grid.get(), b, {}, QPoint(1, 1));
        }
    }

    QImage Picture() const { return grid->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void Press(Qt::MouseButton b, QPoint at) {
        held.insert(b);
        QTest::mousePress(grid.get(), b, {}, at);
    }
    void Release(Qt::MouseButton b, QPoint at) {
        held.erase(b);
        QTest::mouseRelease(grid.get(), b, {}, at);
    }
    void Move(QPoint to) { QTest::mouseMove(grid.get(), to); }
    void Click(Qt::MouseButton b, int cell) {
        Press(b, CellCentre(cell));
        Release(b, CellCentre(cell));
    }

    // The pixels of a cell's interior that are not the cell's own colour, relative to the cell.
    static Pixels Marked(const QImage& image, int cell) {
        // The loops leave out the one-pixel outline. Places relative to the cell let the letters
        // of two cells be compared whatever their colours.
        Pixels marked;
        const QPoint o = CellOrigin(cell);
        for (int y = 1; y < 25; ++y)
            for (int x = 1; x < 45; ++x)
                if (image.pixel(o.x() + x, o.y() + y) != CellQRgb(cell)) marked.insert({x, y});
        return marked;
    }

    std::unique_ptr<TColorGrid> grid;
    std::set<Qt::MouseButton> held;
};

TEST_F(ColourGridTest, EachCellIsItsColourInsideABlackOutline) {
    EXPECT_EQ(grid->size(), QSize(184, 104));
    const QImage image = Picture();
    // Cell coordinates are used as image coordinates below, so the grab has to hold one pixel per
    // widget unit.
    ASSERT_EQ(image.size(), QSize(184, 104));
    for (int cell = 0; cell < 16; ++cell) {
        const QPoint o = CellOrigin(cell);
        EXPECT_EQ(image.pixel(CellCentre(cell)), CellQRgb(cell)) << "cell " << cell;
        // Counted, so that a badly drawn cell gives one message instead of up to 1196.
        int wrong = 0;
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 46; ++x) {
                // Each cell has an outline of its own, so two black lines meet between neighbours:
                // x 45 of cell 0 and x 46, the first column of cell 1.
                const bool edge = x == 0 || x == 45 || y == 0 || y == 25;
                const QRgb expected = edge ? qRgb(0, 0, 0) : CellQRgb(cell);
                if (image.pixel(o.x() + x, o.y() + y) != expected) ++wrong;
            }
        }
        // Nothing marked at start: no letters anywhere, the picked cell 0 included.
        EXPECT_EQ(wrong, 0) << "cell " << cell;
    }
}

// A cell and the colour its letters must have: each channel below 128 becomes 255, the others 0.
// Cell 6 is (0, 128, 128), which gives (255, 0, 0).
struct LabelCase {
    int cell;
    QRgb contrast;
};

TEST_F(ColourGridTest, APrimaryClickLetters_FG_InTheContrastingColourAtTheCellCentre) {
    // 128 counts as light: grey and maroon's red give 0, not 255.
    const std::vector<LabelCase> cases = {
        {0, qRgb(255, 255, 255)}, {1, qRgb(0, 255, 255)}, {6, qRgb(255, 0, 0)}, {7, qRgb(0, 0, 0)},
        {8, qRgb(0, 0, 0)},       {11, qRgb(0, 0, 255)},  {15, qRgb(0, 0, 0)},
    };
    // The cases share one grid, so each click must also wipe the letters of the case before.
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.cell);
        Click(Qt::LeftButton, c.cell);
        const QImage image = Picture();
        const Pixels marked = Marked(image, c.cell);
        ASSERT_GT(marked.size(), 20u) << "no letters drawn";
        int left = 46, right = -1, top = 26, bottom = -1;
        for (auto [x, y] : marked) {
            const QPoint o = CellOrigin(c.cell);
            EXPECT_EQ(image.pixel(o.x() + x, o.y() + y), c.contrast) << x << "," << y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // Columns run from 0 to 45 and rows from 0 to 25, hence the middles 22.5 and 12.5.
        EXPECT_NEAR((left + right) / 2.0, 22.5, 2.0);
        EXPECT_NEAR((top + bottom) / 2.0, 12.5, 2.5);
        // Only the foreground cell carries letters.
        for (int other = 0; other < 16; ++other) {
            if (other == c.cell) continue;
            EXPECT_TRUE(Marked(image, other).empty()) << "cell " << other;
        }
    }
}

TEST_F(ColourGridTest, LettersNameTheMarksThatAreOnAndBothOnOneCell) {
    const int cell = 5;
    Click(Qt::RightButton, cell);
    QImage image = Picture();
    const Pixels bg = Marked(image, cell);
    // The foreground is still cell 0, but its mark is off.
    EXPECT_TRUE(Marked(image, 0).empty());

    // Now both marks sit on cell 5. Moving the background to cell 10 afterwards leaves the
    // foreground's letters alone here, which gives the third lettering to compare.
    Click(Qt::LeftButton, cell);
    const Pixels fb = Marked(Picture(), cell);

    Click(Qt::RightButton, 10);
    image = Picture();
    const Pixels fg = Marked(image, cell);
    EXPECT_EQ(Marked(image, 10), bg) << "BG moved with its mark";

    EXPECT_FALSE(bg.empty());
    EXPECT_FALSE(fb.empty());
    EXPECT_FALSE(fg.empty());
    EXPECT_NE(fb, fg);
    EXPECT_NE(fb, bg);
    EXPECT_NE(fg, bg);
}

// One press, the moves that follow and the cell expected at the end; without moves the button is
// released where it was pressed.
struct DragCase {
    const char* name;
    QPoint press;
    std::vector<QPoint> moves;
    int expected;
};

TEST_F(ColourGridTest, ThePrimaryButtonPicksTheForegroundCellUnderThePointer) {
    // Points outside the grid count for the nearest column and row. (-50, 200) lies left of column
    // 0 and below row 3, giving 3 * 4 + 0 = 12; (100, -1) lies in column 2 above row 0, giving 2.
    const std::vector<DragCase> cases = {
        // QTest moves a press at (0, 0) to the centre, so the corners of cell 0 are taken apart.
        {"left edge of cell 0", {0, 25}, {}, 0},
        {"top edge of cell 0", {45, 0}, {}, 0},
        {"first pixel of cell 5", {46, 26}, {}, 5},
        {"bottom right", {183, 103}, {}, 15},
        {"drag to cell 6", {23, 13}, {{70, 30}, {110, 40}}, 6},
        {"drag below left", {23, 13}, {{-50, 200}}, 12},
        {"drag above right", {23, 13}, {{500, -10}}, 3},
        {"one above the grid", {23, 13}, {{100, -1}}, 2},
        {"one left of the grid", {23, 13}, {{-1, 60}}, 8},
        {"one past the bottom right", {23, 13}, {{184, 104}}, 15},
        {"out and back in", {23, 13}, {{-40, -40}, {120, 70}}, 10},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid = std::make_unique<TColorGrid>();
        grid->show();
        Press(Qt::LeftButton, c.press);
        for (QPoint p : c.moves) Move(p);
        Release(Qt::LeftButton, c.moves.empty() ? c.press : c.moves.back());
        EXPECT_EQ(grid->ForegroundIndex(), c.expected);
        EXPECT_TRUE(grid->ForegroundEnabled());
        // The getter has red in the low byte, so cell 12, pure blue, is 0xFF0000.
        EXPECT_EQ(grid->ForegroundColour(), CellColour(c.expected));
        EXPECT_EQ(grid->BackgroundIndex(), 0);
        EXPECT_FALSE(grid->BackgroundEnabled());
    }
}

TEST_F(ColourGridTest, AMoveWithNoButtonHeldPicksNothing) {
    Click(Qt::LeftButton, 9);
    // Built by hand so that its button state is empty whatever QTest remembers as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(CellCentre(3)), grid->mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &move);
    EXPECT_EQ(grid->ForegroundIndex(), 9);
    EXPECT_EQ(grid->BackgroundIndex(), 0);
}

TEST_F(ColourGridTest, SecondaryAndMiddleButtonsMoveOnlyTheBackground) {
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(b);
        grid = std::make_unique<TColorGrid>();
        grid->show();
        Press(b, CellCentre(9));
        EXPECT_EQ(grid->BackgroundIndex(), 9);
        Move(CellCentre(10));
        Move(QPoint(300, 300));
        Release(b, QPoint(300, 300));
        EXPECT_EQ(grid->BackgroundIndex(), 15);
        EXPECT_TRUE(grid->BackgroundEnabled());
        EXPECT_EQ(grid->ForegroundIndex(), 0);
        EXPECT_FALSE(grid->ForegroundEnabled());
        EXPECT_EQ(grid->ForegroundColour(), CellColour(0));
    }
}

TEST_F(ColourGridTest, WithBothButtonsHeldEachFollowsThePointerUntilReleased) {
    Press(Qt::LeftButton, CellCentre(1));
    Press(Qt::RightButton, CellCentre(2));
    EXPECT_EQ(grid->ForegroundIndex(), 1);
    EXPECT_EQ(grid->BackgroundIndex(), 2);
    Move(CellCentre(7));
    EXPECT_EQ(grid->ForegroundIndex(), 7);
    EXPECT_EQ(grid->BackgroundIndex(), 7);
    Release(Qt::LeftButton, CellCentre(7));
    // The foreground is let go at cell 7, so this move carries the background alone.
    Move(CellCentre(8));
    EXPECT_EQ(grid->ForegroundIndex(), 7);
    EXPECT_EQ(grid->BackgroundIndex(), 8);
    Release(Qt::RightButton, CellCentre(8));
}

TEST_F(ColourGridTest, ShowsAHandAndAClickLeavesTheKeysWhereTheyWere) {
    EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
    // Tab alone: the grid can be reached by keyboard, while a click does not take focus from
    // another widget.
    EXPECT_EQ(grid->focusPolicy(), Qt::TabFocus);
    // In a window with a button that has the keys, as in the colour window.
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Patvirtinti"), &window);
    auto* inside = new TColorGrid(&window);
    inside->move(0, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    // Local to the grid: 60 / 46 is column 1 and 10 / 26 is row 0, so cell 1.
    QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(inside->ForegroundIndex(), 1);
    EXPECT_TRUE(button->hasFocus());
}

// Keys sent in order to a new grid with both picks at cell 0, and the two cells expected
// afterwards.
struct GridKeyCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    int foreground, background;
};

// Right adds 1 and Down adds 4, and a step that would leave the grid does not move the pick. In
// the third case the first three Down keys reach cell 12 and the fourth changes nothing; Right
// likewise stops at 15. In the last, Shift takes the background to 1 and then 5, and the plain
// Right moves the foreground to 1.
const GridKeyCase kGridKeys[] = {
    {"Right, Down", {{Qt::Key_Right, {}}, {Qt::Key_Down, {}}}, 5, 0},
    {"Left and Up stay in the grid", {{Qt::Key_Left, {}}, {Qt::Key_Up, {}}}, 0, 0},
    {"to the last cell",
     {{Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}}},
     15,
     0},
    {"Shift moves the background pick",
     {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right, {}}},
     1,
     5},
};

TEST_F(ColourGridTest, ArrowKeysMoveThePicksAndAScreenReaderHearsThem) {
    for (const GridKeyCase& c : kGridKeys) {
        SCOPED_TRACE(c.name);
        grid = std::make_unique<TColorGrid>();
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
        grid->setFocus(Qt::TabFocusReason);
        for (const auto& [key, modifiers] : c.keys) QTest::keyClick(grid.get(), key, modifiers);
        EXPECT_EQ(grid->ForegroundIndex(), c.foreground);
        EXPECT_EQ(grid->BackgroundIndex(), c.background);

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        ASSERT_EQ(list->childCount(), 16);
        const QString foreground = QString::fromUtf8(colour_grid::kColourNames[c.foreground]);
        EXPECT_EQ(list->text(QAccessible::Description),
                  QStringLiteral("FG: ") + foreground + QStringLiteral(", BG: ") +
                      QString::fromUtf8(colour_grid::kColourNames[c.background]));
        // The focused child must be the foreground cell, since the plain arrows move that pick.
        QAccessibleInterface* focused = list->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), foreground);
        EXPECT_TRUE(focused->state().selected);
        EXPECT_TRUE(focused->text(QAccessible::Description).startsWith(QStringLiteral("F")));
        EXPECT_EQ(list->indexOfChild(focused), c.foreground);
    }
}

TEST_F(ColourGridTest, EachCellIsNamedByItsColour) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid.get());
    ASSERT_NE(list, nullptr);
    std::set<QString> names;
    for (int cell = 0; cell < 16; ++cell) {
        QAccessibleInterface* item = list->child(cell);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->parent(), list);
        names.insert(item->text(QAccessible::Name));
        // The cell under its own centre.
        const QRect box = item->rect();
        // rect() and childAt() both use screen coordinates, so the centre needs no mapping.
        EXPECT_EQ(list->childAt(box.center().x(), box.center().y()), item);
    }
    EXPECT_EQ(names.size(), 16u) << "two cells share a name";
    // The first and last names are fixed as text: cell 0 is black and cell 15 white in kCellRgb.
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("juoda"));
    EXPECT_EQ(list->child(15)->text(QAccessible::Name), QStringLiteral("balta"));
}

}  // namespace
