// The main window's menu reaches the zoom, value and list-file commands.

#include <QAction>
#include <QListWidget>
#include <functional>
#include <vector>

#include "tests/support/program_fixture.h"

namespace {

using MenuTest = ProgramTest;

// The main window stays disabled until the zoom is answered, so that no plot runs while the scale
// is being chosen.
TEST_F(MenuTest, ZoomShowsTheZoomWindowWhichMakesTheMainWindowWait) {
    mw->zoom_->trigger();
    EXPECT_TRUE(zw->isVisible());
    EXPECT_FALSE(mw->isEnabled());
}

TEST_F(MenuTest, ValueShowsTheValueWindowAndTheMainWindowStaysUsable) {
    mw->Fv_->trigger();
    EXPECT_TRUE(Fv->isVisible());
    EXPECT_TRUE(mw->isEnabled());
}

// An activation keeps the graph until the zoom window has been answered once; from then on each
// return to the main window redraws bare axes, even if the scale did not change.
TEST_F(MenuTest, GraphsSurviveOtherWindowsUntilTheZoomWindowHasBeenUsed) {
    const QImage cleared = mw->Canvas().Image();
    mw->SetFunctionText("x");
    mw->PlotFunction();
    const QImage withGraph = mw->Canvas().Image();
    mw->Fv_->trigger();
    Fv->hide();
    // Called directly, so the result does not depend on when the window system reports the
    // activation.
    mw->FormActivate();
    EXPECT_EQ(mw->Canvas().Image(), withGraph);

    mw->zoom_->trigger();
    // 200 is the scale already in force, so the redrawn axes must match the first picture pixel
    // for pixel.
    zw->xr->setText(QStringLiteral("200"));
    QTest::keyClick(zw->xr, Qt::Key_Return);
    ASSERT_TRUE(mw->isEnabled());
    mw->SetFunctionText("x");
    mw->PlotFunction();
    mw->Fv_->trigger();
    Fv->hide();
    mw->FormActivate();
    EXPECT_EQ(mw->Canvas().Image(), cleared);  // the visit cleared the graph
}

// Every window the menu and plotting show, reached through the start-up's wiring alone, and
// whether the main window waits on it.
struct ShowCase {
    const char* name;
    // Both steps are functions, so the windows are looked up after the case's own restart and not
    // when the table is built.
    std::function<void()> occasion;
    std::function<QWidget*()> shown;
    // True for windows that must be answered before the main window can be used again.
    bool waits;
};

TEST_F(MenuTest, EachOccasionShowsItsWindowAndOnlyTheAnsweringOnesMakeTheMainWindowWait) {
    const std::vector<ShowCase> cases = {
        {"Fono spalva", [] { mw->bc_->trigger(); }, [] { return cw; }, true},
        {"empty text", [] { Plot(""); }, [] { return db2; }, true},
        {"syntax error", [] { Plot("sin("); }, [] { return DialogBox; }, true},
        {"Didinimas", [] { mw->zoom_->trigger(); }, [] { return zw; }, true},
        {"Baigti", [] { mw->Exit_->trigger(); }, [] { return Exit_W; }, false},
        {"Funkcijos reikšmė", [] { mw->Fv_->trigger(); }, [] { return Fv; }, false},
        {"Kaip užrašyti funkciją", [] { mw->exp_->trigger(); }, [] { return exps_h; }, false},
        {"Kaip naudotis programa", [] { mw->Using_->trigger(); }, [] { return using_h; }, false},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh program for each case. Otherwise windows shown by earlier cases would still be
        // visible, and the main window might still be disabled.
        Restart();
        c.occasion();
        for (QWidget* window : AllProgramWindows()) {
            if (window == mw) continue;
            // Checked for all the other windows, so a case also fails when its occasion opens one
            // too many.
            EXPECT_EQ(window->isVisible(), window == c.shown())
                << window->objectName().toStdString();
        }
        EXPECT_EQ(mw->isEnabled(), !c.waits);
        EXPECT_TRUE(QTest::qWaitForWindowActive(c.shown())) << "the shown window has the keys";
    }
}

TEST_F(MenuTest, SaveAndLoadAskForAListFileWithTheirOwnTitles) {
    std::vector<QString> titles;
    // Stands in for the file dialog. It notes the title and returns an empty name, which means
    // cancelled, so no file is touched and no error box may appear.
    auto answer = [&titles](QWidget*, const QString& title, const QString& filter) {
        titles.push_back(title);
        EXPECT_EQ(filter, QStringLiteral("Funkcijų sąrašai (*.fs)"));
        return QString();  // cancelled
    };
    questions::SaveFileName = answer;
    questions::OpenFileName = answer;
    mw->SaveFl->trigger();
    mw->LoadFl->trigger();
    EXPECT_EQ(titles, std::vector<QString>({QStringLiteral("Funkcijų sąrašo išsaugojimas"),
                                            QStringLiteral("Funkcijų sąrašo užkrovimas")}));
    EXPECT_TRUE(errorBoxes.empty());
}

}  // namespace

namespace {

// With two windows waiting, the first answer must not release the main window; the last one does,
// in whichever order they were opened.
TEST_F(MenuTest, TheMainWindowWaitsUntilEveryWindowItWaitsOnIsAnswered) {
    mw->zoom_->trigger();
    mw->SetFunctionText("sin(");
    Fv->Xv->setText(QStringLiteral("1"));
    Fv->ComputeValue();  // a syntax error: DialogBox waits too
    ASSERT_TRUE(DialogBox->isVisible());

    // Answers the zoom with a new scale of 150 while the syntax message is still open.
    zw->xr->setText(QStringLiteral("150"));
    QTest::keyClick(zw->xr, Qt::Key_Return);
    EXPECT_FALSE(zw->isVisible());
    EXPECT_FALSE(mw->isEnabled()) << "the syntax error is not answered yet";
    // The new scale is not shown yet: the redraw belongs to the activation, and a disabled window
    // has not been activated. The text still reads 200/200 = 1.
    EXPECT_EQ(mw->Xmax->currentMessage(), QStringLiteral("X (max)=1"));

    // The last answer enables and activates the main window, whose right edge then reads 200/150 =
    // 1.33333333333333.
    DialogBox->Button1Click();
    EXPECT_TRUE(mw->isEnabled());
    // The activation that follows the last answer redraws at the new scale.
    EXPECT_EQ(mw->Xmax->currentMessage(), Shown("X (max)=1.33333333333333"));
}

}  // namespace
