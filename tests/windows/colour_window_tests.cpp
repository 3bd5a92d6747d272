/*
 * Drives the colour window inside the running program and checks what comes of each answer. An
 * action of the main window opens it, simulated clicks pick a grid cell and press a button, and
 * the checks then read the main window, both help windows and the grid. A pick alone stays in the
 * grid; the windows take on a colour when it is confirmed. Each test therefore keeps the order
 * open, pick, answer, check.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "main/main_mw.h"
#include "tests/support/colour_test_support.h"
#include "tests/support/program_fixture.h"
#include "windows/colour_grid.h"
#include "windows/rules/state.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit3_using_h.h"
#include "windows/unit6_cw.h"
#include "windows/window_style.h"

namespace {

// The middle byte holds green, so this is rgb(0, 128, 0) whichever end of the number red is
// counted from.
constexpr plotaris::Colour kGreen = 0x008000;

// Reads the palette, so the window need not have been painted. QColor::rgb() is always opaque, and
// the value compared with it must be too.
QRgb WindowColour(const QWidget* w) {
    return w->palette().color(QPalette::Window).rgb();
}

// The colour window of a run just started, so that no pick carries over.
class ColourWindowTest : public ProgramTest {
  protected:
    // Leaves the window open: the left button sets the grid's foreground cell, the right one its
    // background cell. An answer has to follow before the main window is enabled again.
    static void Pick(Qt::MouseButton button, int cell) {
        QTest::mouseClick(cw->Cgrid, button, {}, CellCentre(cell));
    }
    static void Confirm() { QTest::mouseClick(cw->Button1, Qt::LeftButton); }
    static void Cancel() { QTest::mouseClick(cw->Button2, Qt::LeftButton); }

    // Both halves count, because the main window stays disabled for as long as the colour window
    // is up.
    static void ExpectHandedBack() {
        EXPECT_TRUE(mw->isEnabled());
        EXPECT_FALSE(cw->isVisible());
    }
    static void ExpectColours(plotaris::Colour main, plotaris::Colour help) {
        EXPECT_EQ(mw->BackgroundColour(), main);
        // The stored colour and the palette are checked apart, since one could change without the
        // other.
        EXPECT_EQ(WindowColour(mw), plotaris::ToQRgb(main));
        EXPECT_EQ(WindowColour(exps_h), plotaris::ToQRgb(help));
        EXPECT_EQ(WindowColour(using_h), plotaris::ToQRgb(kGreen)) << "the usage help keeps green";
    }

    static void Plot(const std::string& text) {
        mw->SetFunctionText(text);
        mw->PlotFunction();
    }
    // The picture as the main window shows it, the window's colour through the transparent
    // pixels.
    static QImage Shown() {
        // Lets pending repaints and activations run before the picture is taken.
        QApplication::processEvents();
        // The area is the graph's place in main window coordinates, so pixel (x, y) of the result
        // is pixel (x, y) of the graph.
        const QRect area(mw->graph->mapTo(mw, QPoint(0, 0)), mw->graph->size());
        // The grab is of the main window, whose background lies behind the transparent pixels.
        // RGB32 makes each pixel opaque, which lets it compare equal to a qRgb() value.
        return mw->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ColourWindowTest, LaysOutAFixedWindowWithoutTitleBarButtons) {
    EXPECT_EQ(cw->windowTitle(), QStringLiteral("Spalvų parinkimas"));
    const Qt::WindowFlags flags = cw->windowFlags();
    // A dialog to the window manager, so that it can belong to the main window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    // This hint turns off the default title bar controls, leaving just those whose flags are set.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType absent :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowStaysOnTopHint})
        EXPECT_FALSE(flags.testFlag(absent)) << absent;
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(cw->minimumSize(), QSize(285, 124));
    EXPECT_EQ(cw->maximumSize(), QSize(285, 124));
    EXPECT_EQ(WindowColour(cw), window_style::kButtonFace);
    EXPECT_EQ(cw->Cgrid->geometry(), QRect(8, 8, 184, 104));
    EXPECT_EQ(cw->Button1->text(), QStringLiteral("Patvirtinti"));
    EXPECT_EQ(cw->Button1->geometry(), QRect(200, 8, 75, 25));
    EXPECT_EQ(cw->Button2->text(), QStringLiteral("Atsisakyti"));
    EXPECT_EQ(cw->Button2->geometry(), QRect(200, 88, 75, 25));

    mw->bc_->trigger();  // "&Fono spalva"
    // Focus moves only once the window is active, so the focus checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(cw));
    EXPECT_EQ(cw->pos(), QPoint(223, 318));
    EXPECT_FALSE(mw->isEnabled()) << "the main window waits";
    EXPECT_EQ(QApplication::focusWidget(), cw->Button1) << "Patvirtinti comes first";
    QTest::keyClick(cw->Button1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cw->Button2) << "the grid takes no focus";
}

TEST_F(ColourWindowTest, ConfirmWithoutAPickGivesBlack) {
    // The trigger returns while the colour window is still up; were it to block until an answer
    // came, Confirm() would never be reached.
    mw->bc_->trigger();  // "&Fono spalva"
    Confirm();
    ExpectHandedBack();
    // Confirming without a pick is no cancel: the grid's initial black replaces both the teal and
    // the green.
    ExpectColours(plotaris::kBlack, plotaris::kBlack);
}

TEST_F(ColourWindowTest, ConfirmGivesTheForegroundColourToBothWindows) {
    mw->bc_->trigger();  // "&Fono spalva"
    Pick(Qt::LeftButton, 13);
    Confirm();
    ExpectHandedBack();
    ExpectColours(CellColour(13), CellColour(13));
    // Pixel (10, 10) lies away from the axes, so it shows the background.
    EXPECT_EQ(Shown().pixel(10, 10), CellQRgb(13)) << "the picture's white lets the colour show";
}

TEST_F(ColourWindowTest, ASecondaryPickHasNoEffectOnTheColourHandedOn) {
    mw->bc_->trigger();  // "&Fono spalva"
    Pick(Qt::RightButton, 9);
    Confirm();
    // Cell 9 became the background cell, yet the colour handed on is the foreground, still the
    // initial black.
    ExpectColours(plotaris::kBlack, plotaris::kBlack);
    EXPECT_EQ(cw->Cgrid->BackgroundIndex(), 9);
}

TEST_F(ColourWindowTest, CancelChangesNothingButKeepsThePickForLater) {
    mw->bc_->trigger();  // "&Fono spalva"
    Pick(Qt::LeftButton, 11);
    Cancel();
    ExpectHandedBack();
    // Teal and green are what the two windows have before anything is confirmed.
    ExpectColours(plotaris::kTeal, kGreen);

    mw->bc_->trigger();  // "&Fono spalva"
    EXPECT_EQ(cw->Cgrid->ForegroundIndex(), 11) << "the next showing starts from the last pick";
    EXPECT_TRUE(cw->Cgrid->ForegroundEnabled());
    Confirm();
    ExpectColours(CellColour(11), CellColour(11));
}

// One way of closing the window without its buttons; the name labels a failure in the loop.
struct CloseCase {
    const char* name;
    std::function<void()> close;
};

TEST_F(ColourWindowTest, AWindowSystemCloseCancels) {
    const std::vector<CloseCase> cases = {
        {"close", [] { cw->close(); }},
        {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        mw->bc_->trigger();  // "&Fono spalva"
        ASSERT_TRUE(QTest::qWaitForWindowActive(cw));
        // Escape is sent to the focused widget, so the focus must be inside this window for the
        // key to reach it.
        ASSERT_TRUE(cw->isAncestorOf(QApplication::focusWidget()));
        Pick(Qt::LeftButton, 12);
        c.close();
        ExpectHandedBack();
        ExpectColours(plotaris::kTeal, kGreen);
        EXPECT_EQ(cw->Cgrid->ForegroundIndex(), 12);
    }
}

TEST_F(ColourWindowTest, HandingBackRunsTheMainWindowsActivation) {
    // A deep copy, so that later drawing on the canvas cannot alter the reference.
    const QImage axes = mw->Canvas().Image().copy();
    plotaris::RedrawOnActivate = true;
    // Confirm also changes the window's colour, but the canvas image keeps plain white there, so
    // one reference serves both answers.
    for (const auto& answer : std::vector<std::function<void()>>{Confirm, Cancel}) {
        Plot("x");
        // Without a visible curve the comparison after the answer would hold even if nothing were
        // redrawn.
        ASSERT_NE(mw->Canvas().Image(), axes);
        mw->bc_->trigger();  // "&Fono spalva"
        answer();
        EXPECT_EQ(mw->Canvas().Image(), axes) << "the axes are drawn afresh";
    }
}

TEST_F(ColourWindowTest, WithAquaTheThirteenthGraphIsWhiteAndShowsTheWindowsColour) {
    mw->bc_->trigger();  // "&Fono spalva"
    Pick(Qt::LeftButton, 14);
    Confirm();
    ASSERT_EQ(mw->BackgroundColour(), CellColour(14));
    mw->Clear_->trigger();

    // The function 0 runs along the x axis; column 100 is clear of the ticks.
    const QPoint onAxis(100, 160);
    // Each graph covers the one before on the same row, so the pixel shows the colour of the
    // latest: magenta after 12, white after 13.
    for (int i = 1; i <= 12; ++i) Plot("0");
    EXPECT_EQ(mw->Canvas().Image().pixel(onAxis), qRgb(255, 0, 255)) << "12th";
    Plot("0");
    EXPECT_EQ(mw->Canvas().Image().pixel(onAxis), qRgb(255, 255, 255)) << "13th";
    QImage shown = Shown();
    EXPECT_EQ(shown.pixel(onAxis), CellQRgb(14)) << "white is transparent";
    EXPECT_EQ(shown.pixel(200, 10), qRgb(0, 0, 0)) << "the y axis stays opaque";

    Plot("0");
    // The pixel was white after the 13th graph, so this black comes from the 14th and not from the
    // axis beneath.
    EXPECT_EQ(mw->Canvas().Image().pixel(onAxis), qRgb(0, 0, 0)) << "14th";
    shown = Shown();
    EXPECT_EQ(shown.pixel(onAxis), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(10, 10), CellQRgb(14));
}

}  // namespace
