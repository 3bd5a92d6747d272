// What a desktop must not change: keys that reach the right control, the program's own colours
// and fonts whatever the theme, texts that fit their boxes, names for a screen reader, and the
// main window waiting on its answering windows.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "lists/ui/exit_w.h"
#include "main/canvas.h"
#include "main/main_mw.h"
#include "main/plot_area.h"
#include "main/startup.h"
#include "tests/support/program_fixture.h"
#include "windows/questions.h"
#include "windows/rules/decimal_separator.h"
#include "windows/rules/state.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit6_cw.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"
#include "windows/window_style.h"

namespace {

// Drives the program's windows with synthetic keys, clicks and theme changes, then compares what a
// user would see, reach or hear with fixed expectations. Several tests walk a table of cases and
// tag each row with SCOPED_TRACE, so a failure names its row. The windows are reached through
// global pointers such as mw, Fv and db1, and plot state such as Scale and PenIndex is global too,
// so a case inherits what an earlier one left unless it resets it. Qt delivers activation, menus
// and repaints through events, which is why steps are separated by processEvents, qWait or
// qWaitForWindowActive.
std::vector<QWidget*> AllWindows() {
    return AllProgramWindows();
}

// The ten windows as the program makes them, the main window shown and active.
class DesktopTest : public ProgramTest {
  protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test sends keys from a
    // wrong starting focus.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(QApplication::focusWidget(), mw->fnc);
    }
    // The palette and font belong to the application and would outlive the test's windows, so a
    // theme set by one test would colour the next. The defaults are put back here for each test,
    // and the events this raises are handled before the next one starts.
    void TearDown() override {
        ProgramTest::TearDown();
        QApplication::setPalette(QPalette());
        QApplication::setFont(QFont());
        QApplication::processEvents();
    }

    static void AddItems(const std::vector<std::string>& items) {
        for (const std::string& item : items) mw->AppendFunction(item);
    }
    // Reads the selection and not the current row, because a Qt list can have a current item that
    // is not selected. An empty selection gives -1, the same mark that ListKeyCase uses.
    static int SelectedRow() {
        const QList<QListWidgetItem*> selected = mw->Flist->selectedItems();
        return selected.isEmpty() ? -1 : mw->Flist->row(selected.first());
    }
};

// --- The function list's keys ------------------------------------------------------------------

struct ListKeyCase {
    const char* name;
    int selectedBefore;  // -1: nothing selected, the list just given the focus with Tab
    Qt::Key key;
    // Zero-based, and used both as the list row and as the index into items, so the two must stay
    // in the same order.
    int landsOn;
};

// Rows assume a list of three entries, hence 2 as the last one. With nothing selected, Down must
// land on 0 and not step past it to 1, which is what would happen if the list counted from a
// hidden current item.
const ListKeyCase kListKeys[] = {
    {"Down with nothing selected", -1, Qt::Key_Down, 0},
    {"Up with nothing selected", -1, Qt::Key_Up, 0},
    {"Home with nothing selected", -1, Qt::Key_Home, 0},
    {"End with nothing selected", -1, Qt::Key_End, 2},
    {"Down from the first", 0, Qt::Key_Down, 1},
    {"Up from the last", 2, Qt::Key_Up, 1},
    {"Home from the middle", 1, Qt::Key_Home, 0},
    {"End from the first", 0, Qt::Key_End, 2},
};

TEST_F(DesktopTest, ListKeysPlotTheEntryTheyLandOn) {
    const std::vector<std::string> items = {"x", "x^2", "sin(x)"};
    for (const ListKeyCase& c : kListKeys) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list, so that the rows of the list and of items agree and
        // no selection is left from the case before.
        mw->DeleteFunction(0);
        while (mw->FunctionCount() > 0) mw->DeleteFunction(0);
        AddItems(items);
        // The focus is put on fnc first so that Tab reaches the list as a user's key would. The
        // cases with -1 depend on this arrival leaving nothing selected.
        mw->fnc->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(mw->fnc, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), mw->Flist);
        if (c.selectedBefore >= 0) mw->Flist->setCurrentRow(c.selectedBefore);
        // The box is emptied and the pen read after the starting row is chosen, so whatever that
        // choice does is not mistaken for an effect of the key under test.
        mw->SetFunctionText("");
        const int pen = plotaris::PenIndex;

        QTest::keyClick(mw->Flist, c.key);

        EXPECT_EQ(SelectedRow(), c.landsOn);
        EXPECT_EQ(mw->FunctionText(), items[c.landsOn]) << "the entry was not put into fnc";
        EXPECT_NE(plotaris::PenIndex, pen) << "the entry was not plotted";
        // The status bar must name the entry landed on: for row 2 the message is "F(x)=sin(x)".
        EXPECT_EQ(mw->Outcome->currentMessage(),
                  QStringLiteral("F(x)=") + QString::fromStdString(items[c.landsOn]));
    }
}

// --- F10 and the menu bar ----------------------------------------------------------------------

// The keys go to the open drop-down menu, else to the control with the focus.
void Press(Qt::Key key) {
    // An open menu is asked for first, since the focus widget may still be the control behind it.
    // The target is looked up afresh for each key, and events are processed after it, so a menu
    // that one key opens receives the next. ASSERT_NE leaves just this helper; the calling test
    // carries on.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
    QApplication::processEvents();
}

// The expectations are functions and not pointers because the table is built before main runs,
// when no widget can exist yet. They are called after the keys, when the global pointers name the
// windows of the current case.
struct MenuKeysCase {
    const char* name;
    std::vector<Qt::Key> keys;  // after F10
    // The highlighted title afterwards (none: the bar gave the keys back), the drop-down menu
    // open then, and the window that the keys showed.
    std::function<QAction*()> highlighted;
    std::function<QMenu*()> open;
    std::function<QWidget*()> shown;
};

// This and the two helpers below stand for "nothing expected". They keep each row callable,
// because calling an empty std::function throws.
QAction* NoAction() {
    return nullptr;
}
QMenu* NoMenu() {
    return nullptr;
}
QWidget* NoWindow() {
    return nullptr;
}

// The rows fix the order of the titles as Draw_, Clear_, Help_, Exit_, Other_. Four times Right
// from Draw_ therefore ends on Other_, and one Left reaches the same title by wrapping round.
const MenuKeysCase kMenuKeys[] = {
    {"F10 alone", {}, [] { return mw->Draw_; }, NoMenu, NoWindow},
    {"Right moves to the next title", {Qt::Key_Right}, [] { return mw->Clear_; }, NoMenu, NoWindow},
    {"Right onto a drop-down title leaves it shut",
     {Qt::Key_Right, Qt::Key_Right},
     [] { return mw->Help_->menuAction(); },
     NoMenu,
     NoWindow},
    {"Right past a drop-down title",
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
     [] { return mw->Exit_; },
     NoMenu,
     NoWindow},
    {"Left from the first wraps to the last, shut",
     {Qt::Key_Left},
     [] { return mw->Other_->menuAction(); },
     NoMenu,
     NoWindow},
    {"Down opens the highlighted drop-down at its first item",
     {Qt::Key_Left, Qt::Key_Down},
     [] { return mw->Other_->menuAction(); },
     [] { return mw->Other_; },
     NoWindow},
    {"Right x4, Down, Enter chooses Didinimas",
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return},
     NoAction,
     NoMenu,
     [] { return zw; }},
    {"Enter opens a drop-down; Down, Enter chooses its second item",
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return},
     NoAction,
     NoMenu,
     [] { return using_h; }},
    {"Enter runs a plain title", {Qt::Key_Return}, NoAction, NoMenu, [] { return db2; }},
    {"Space runs a plain title", {Qt::Key_Space}, NoAction, NoMenu, [] { return db2; }},
    {"Up does nothing on a plain title",
     {Qt::Key_Right, Qt::Key_Up},
     [] { return mw->Clear_; },
     NoMenu,
     NoWindow},
    {"Down does nothing on a plain title",
     {Qt::Key_Down},
     [] { return mw->Draw_; },
     NoMenu,
     NoWindow},
    {"Escape in a drop-down goes back to its title",
     {Qt::Key_Left, Qt::Key_Down, Qt::Key_Escape},
     [] { return mw->Other_->menuAction(); },
     NoMenu,
     NoWindow},
};

TEST_F(DesktopTest, MenuKeysMoveBetweenTitlesAndOpenOnlyOnDownOrEnter) {
    for (const MenuKeysCase& c : kMenuKeys) {
        SCOPED_TRACE(c.name);
        // A menu, highlight or window left by one row would upset the visibility checks of the
        // next, so each row begins with a restart.
        Restart();
        // A wrong choice may ask for a picture file.
        bool pictureAsked = false;
        // The null name is what a cancelled Qt file dialog gives, so a wrong choice cannot halt
        // the run on a real dialog. The hook refers to this pass's flag and is therefore set again
        // in each pass.
        questions::SavePictureName = [&pictureAsked](QWidget*) {
            pictureAsked = true;
            return QString();
        };
        // Plotting an empty text brings up db2. That is how the rows for Enter and Space on Draw_
        // can tell that the title really ran.
        mw->SetFunctionText("");
        QTest::keyClick(mw->fnc, Qt::Key_F10);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), mw->MainMenu1);
        for (const Qt::Key key : c.keys) Press(key);

        EXPECT_EQ(mw->MainMenu1->Highlighted(), c.highlighted());
        // With NoMenu the comparison is against null, so both drop-downs must be hidden. With a
        // menu given, that one must be open and the other shut.
        for (QMenu* menu : {mw->Help_, mw->Other_})
            EXPECT_EQ(menu->isVisible(), menu == c.open()) << menu->title().toStdString();
        if (QMenu* open = c.open()) {
            EXPECT_EQ(open->activeAction(), open->actions().first());
        }
        for (QWidget* window : AllWindows()) {
            // The main window is on screen throughout. Any other window must be hidden unless the
            // row names it, so a key that opens a second window as well also fails.
            if (window == mw) continue;
            EXPECT_EQ(window->isVisible(), window == c.shown())
                << window->objectName().toStdString();
        }
        EXPECT_FALSE(pictureAsked) << "the keys chose «Įrašyti į bylą»";
    }
}

TEST_F(DesktopTest, EscapeLeavesTheMenuBarAndGivesTheKeysBack) {
    // Two starting controls show that the bar remembers who had the keys; one that always returned
    // them to fnc would fail on the list.
    for (QWidget* start : std::vector<QWidget*>{mw->fnc, mw->Flist}) {
        SCOPED_TRACE(start->objectName().toStdString());
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key_F10);
        QApplication::processEvents();
        Press(Qt::Key_Right);
        Press(Qt::Key_Escape);
        EXPECT_EQ(mw->MainMenu1->Highlighted(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), start) << "the keys did not go back";
    }
    // A lone Alt takes the bar too, and the letter keys stay as they were.
    mw->fnc->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mw->fnc, Qt::Key_Alt);
    EXPECT_EQ(mw->MainMenu1->Highlighted(), mw->Draw_);
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), mw->fnc);
    // Alt with K opens Other_ straight from the box, without F10, and a bare D inside the menu
    // then shows zw.
    QTest::keyClick(mw->fnc, Qt::Key_K, Qt::AltModifier);
    ASSERT_TRUE(mw->Other_->isVisible());
    QTest::keyClick(mw->Other_, Qt::Key_D);
    EXPECT_TRUE(zw->isVisible());
}

// --- Focused buttons take Enter ----------------------------------------------------------------

struct ButtonCase {
    const char* name;
    // Must leave the button's window on screen, by the same route a user takes: an empty text
    // brings up db2, and the unfinished "sin(" brings up DialogBox.
    std::function<void()> show;
    std::function<QPushButton*()> button;
    // Looks at the effect of the answer, such as the message gone and the window behind it enabled
    // again, and not merely at whether the button was clicked.
    std::function<bool()> answered;
};

TEST_F(DesktopTest, AFocusedButtonTakesEnterAndSpaceInEveryWindow) {
    const std::vector<ButtonCase> cases = {
        {"db2 Patvirtinti", [] { Plot(""); }, [] { return db2->Button1; },
         [] { return !db2->isVisible() && mw->isEnabled(); }},
        {"DialogBox Atšaukti", [] { Plot("sin("); }, [] { return DialogBox->Button1; },
         [] { return !DialogBox->isVisible() && mw->isEnabled(); }},
        {"DialogBox Pagalba", [] { Plot("sin("); }, [] { return DialogBox->Button2; },
         [] { return !DialogBox->isVisible() && exps_h->isVisible(); }},
        {"db1 Patvirtinti",
         [] {
             window_style::Present(Fv);
             Fv->Xv->setText(QStringLiteral("abc"));
             Fv->ComputeValue();
         },
         [] { return db1->Button1; }, [] { return !db1->isVisible() && Fv->isEnabled(); }},
        {"cw Atsisakyti", [] { mw->bc_->trigger(); }, [] { return cw->Button2; },
         [] { return !cw->isVisible() && mw->isEnabled(); }},
        {"Exit_W Atsisakyti", [] { Exit_W->ShowAndFocus(); }, [] { return Exit_W->Button3; },
         [] { return !Exit_W->isVisible(); }},
        {"Fv Skaičiuoti", [] { window_style::Present(Fv); }, [] { return Fv->Button1; },
         [] { return db1->isVisible(); }},
    };
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so
    // both are tried. Three keys over seven cases make 21 passes on the same windows.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        for (const ButtonCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " key " + std::to_string(key));
            // The DialogBox Pagalba case opens exps_h. Left open, it would satisfy part of that
            // case's check in the next round before the key was pressed.
            exps_h->hide();
            c.show();
            QPushButton* button = c.button();
            // Showing a window does not make it active at once, and focus set in an inactive
            // window does not yet take the keys.
            ASSERT_TRUE(QTest::qWaitForWindowActive(button->window()));
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, key);
            EXPECT_TRUE(c.answered());
            // The last case ends with db1 on screen and Fv waiting on it. Hiding db1 is not an
            // answer to it, so Fv is enabled by hand on the next line, or the following cases
            // could not use it.
            for (QWidget* w : {static_cast<QWidget*>(db1), static_cast<QWidget*>(Fv)}) w->hide();
            Fv->setEnabled(true);
        }
    }
}

// --- The waiting main window -------------------------------------------------------------------

TEST_F(DesktopTest, TheWaitingMainWindowRefusesTheWindowSystemsCloseAndPassesActivationOn) {
    mw->SetFunctionText("");
    mw->PlotFunction();
    ASSERT_TRUE(db2->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(db2));

    // A click on the waiting window: the window it waits on takes the keys.
    mw->activateWindow();
    // A fixed wait is needed here. db2 is already active, so qWaitForWindowActive(db2) could
    // return before the activation of mw had arrived and been passed on.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), db2);

    // QWidget::close returns false when the window ignores the close event, so this checks the
    // refusal itself, and the next line that the window stayed.
    EXPECT_FALSE(mw->close()) << "the close box ended the run while db2 waited";
    EXPECT_TRUE(mw->isVisible());

    QTest::keyClick(db2->Button1, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(mw));
    EXPECT_EQ(QApplication::focusWidget(), mw->fnc);
    // Now the close box closes it.
    EXPECT_TRUE(mw->close());
}

TEST_F(DesktopTest, TheWaitingValueWindowPassesActivationOnToItsMessage) {
    window_style::Present(Fv);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Fv));
    Fv->Xv->setText(QStringLiteral("abc"));
    Fv->ComputeValue();
    ASSERT_TRUE(QTest::qWaitForWindowActive(db1));

    // A click on the waiting value window: its message takes the keys.
    Fv->activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), db1);
    EXPECT_FALSE(Fv->isEnabled());

    QTest::keyClick(db1->Button1, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitForWindowActive(Fv));
    // After the answer the keys return to the box that held "abc", so the value can be typed again
    // straight away.
    EXPECT_EQ(QApplication::focusWidget(), Fv->Xv);
}

TEST_F(DesktopTest, TheExitWindowEndsTheRunAlsoWhileTheMainWindowWaits) {
    // The exit window goes up before the empty plot disables mw, so both it and db2 are open
    // together. Its "Ne" must hide mw even in the state where mw refuses a plain close.
    Exit_W->ShowAndFocus();
    mw->SetFunctionText("");
    mw->PlotFunction();
    ASSERT_FALSE(mw->isEnabled());
    QTest::mouseClick(Exit_W->Button2, Qt::LeftButton);  // "Ne"
    EXPECT_FALSE(mw->isVisible());
}

// --- Colours and fonts that no theme changes ---------------------------------------------------

QImage Look(QWidget* window) {
    // Pending palette, font and repaint events are handled before the picture is taken, or it
    // could show the old state. Format_RGB32 has no alpha, so two pictures compare by colour
    // alone.
    QApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPalette DarkTheme() {
    QPalette dark;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // NoRole lies inside the range of the loop but stands for no colour.
        if (role == QPalette::NoRole) continue;
        // Without a colour group, setColor sets the active, inactive and disabled groups together,
        // so waiting windows meet the dark colours too. The light text roles come afterwards
        // because they overwrite what this loop has set.
        dark.setColor(static_cast<QPalette::ColorRole>(role), QColor(40, 40, 48));
    }
    for (QPalette::ColorRole light : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(light, QColor(230, 230, 230));
    return dark;
}

TEST_F(DesktopTest, ADarkThemeChangesNoWindowAndNoMenu) {
    // The windows as the user opens them; the help windows and the exit window disable nothing.
    window_style::Present(using_h);
    window_style::Present(exps_h);
    window_style::Present(Fv);
    window_style::Present(Exit_W);
    for (QWidget* w : AllWindows()) {
        if (!w->isVisible()) w->show();
    }
    std::vector<QImage> before;
    // Pictures are taken once all the windows are up, and are later matched by index, so
    // AllWindows must give the same order both times.
    for (QWidget* w : AllWindows()) before.push_back(Look(w));
    const QFont menuFont = mw->Other_->font();

    QApplication::setPalette(DarkTheme());
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPixelSize(17);
    QApplication::setFont(big);

    const std::vector<QWidget*> windows = AllWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(windows[i]->objectName().toStdString());
        EXPECT_EQ(Look(windows[i]), before[i]) << "the theme changed how the window looks";
    }
    // The drop-downs are shut here and have no picture to compare, so their font and colours are
    // read directly.
    for (QMenu* menu : {mw->Help_, mw->Other_}) {
        EXPECT_EQ(menu->font(), mw->font()) << "a drop-down menu does not use the window's font";
        EXPECT_EQ(menu->font(), menuFont);
        EXPECT_EQ(menu->palette().color(QPalette::Window).rgb(), window_style::kButtonFace);
        EXPECT_EQ(menu->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(mw->Flist->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(mw->Flist->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(DesktopTest, TheWaitingMainWindowKeepsItsLook) {
    // An entry in the list makes its text part of the picture, where Qt would normally grey it
    // once the window is disabled.
    mw->AppendFunction("sin(x)");
    // Both pictures with another window active, as while a message is shown.
    window_style::Present(exps_h);
    ASSERT_TRUE(QTest::qWaitForWindowActive(exps_h));
    const QImage usable = Look(mw);
    mw->setEnabled(false);
    EXPECT_EQ(Look(mw), usable) << "the disabled main window changed its look";
}

// --- Texts that fit ----------------------------------------------------------------------------

TEST_F(DesktopTest, ScaleTextsFitTheirBoxesAtEveryScale) {
    // The drawing itself does not matter here, only the texts; a canvas of one pixel keeps the
    // 65535 scales quick.
    plotaris::Canvas tiny(1, 1);
    // One set of metrics measures all three texts, so the check relies on Xmax, Ymax and Unit_
    // sharing a font.
    const QFontMetrics metrics(mw->Xmax->font());
    const int xmaxRoom = mw->Xmax->TextRect().width();
    const int ymaxRoom = mw->Ymax->TextRect().width();
    const int unitRoom = mw->Unit_->contentsRect().width();
    int worst = 0;
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would not
    // end.
    for (int scale = 1; scale <= 65535; ++scale) {
        plotaris::Scale = static_cast<std::uint16_t>(scale);
        const plotaris::ScaleTexts texts = plotaris::DrawAxes(tiny, plotaris::DecimalSeparator());
        const int x = metrics.horizontalAdvance(QString::fromStdString(texts.xmax));
        const int y = metrics.horizontalAdvance(QString::fromStdString(texts.ymax));
        const int u = metrics.horizontalAdvance(QString::fromStdString(texts.unit));
        if (x > xmaxRoom || y > ymaxRoom || u > unitRoom) {
            ADD_FAILURE() << "at Scale " << scale << ": " << texts.xmax << " (" << x << " of "
                          << xmaxRoom << " px), " << texts.ymax << " (" << y << " of " << ymaxRoom
                          << " px), " << texts.unit << " (" << u << " of " << unitRoom << " px)";
            // Five failures are enough to show a pattern; a fault common to many scales would
            // otherwise print thousands of lines.
            if (++worst == 5) break;
        }
    }
    // Scale is global and would otherwise keep the last value of the loop.
    plotaris::Scale = 200;
}

TEST_F(DesktopTest, ANewStatusTextRepaintsAllOfItsRoom) {
    // The status bar's own idea of where a message stands is narrower than the room the text
    // is drawn in; a window system repaints only what is asked, so the first letters of a new
    // text were left as the old one had them.
    struct PaintedRegion : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    mw->Outcome->installEventFilter(&spy);
    // Repaints still due from earlier are delivered first and then forgotten, so what is counted
    // afterwards comes from the new message.
    QApplication::processEvents();
    spy.painted = QRegion();
    mw->Outcome->showMessage(QStringLiteral("F(x)=x^3"));
    QApplication::processEvents();
    mw->Outcome->removeEventFilter(&spy);
    EXPECT_EQ(mw->Outcome->currentMessage(), QStringLiteral("F(x)=x^3"));
    // Subtracting the painted region leaves the part of the text's room that was missed. Painting
    // more than that room is allowed.
    EXPECT_TRUE((QRegion(mw->Outcome->TextRect()) - spy.painted).isEmpty())
        << "painted " << spy.painted.boundingRect().x() << "," << spy.painted.boundingRect().y()
        << " " << spy.painted.boundingRect().width() << "x" << spy.painted.boundingRect().height();
}

TEST_F(DesktopTest, HelpTextsFitTheirBoxes) {
    for (QLabel* label : using_h->h) {
        SCOPED_TRACE(label->objectName().toStdString());
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // label without wrapped text gives -1 and passes.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "lines are cut off";
        // QRect::right() is the last column inside the rectangle: a label at 0 that is 100 wide
        // ends at 99, hence the width less 1.
        EXPECT_LE(label->geometry().right(), using_h->width() - 1);
        EXPECT_LE(label->geometry().bottom(), using_h->height() - 1);
    }
    // Written as i + 1 < size because size() - 1 would wrap to a huge number if there were no
    // labels.
    for (std::size_t i = 0; i + 1 < using_h->h.size(); ++i) {
        EXPECT_LE(using_h->h[i]->geometry().bottom(), using_h->h[i + 1]->geometry().top())
            << using_h->h[i]->objectName().toStdString() << " runs into the next line";
    }
    for (QLabel* label : {using_h->Label3, exps_h->Label1}) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->geometry().right(), label->window()->width() - 1);
    }
}

// --- Names for a screen reader -----------------------------------------------------------------

TEST_F(DesktopTest, BoxesHaveLithuanianAccessibleNamesAndLabelsAsBuddies) {
    struct Named {
        QWidget* widget;
        QString name;
    };
    const std::vector<Named> named = {
        {mw->fnc, QStringLiteral("F(x)=")},
        {mw->Flist, QStringLiteral("Brėžtos funkcijos")},
        {mw->graph, QStringLiteral("Grafikas")},
        {zw->xr, QStringLiteral("Didinimas")},
        {zw->Sb, QStringLiteral("Didinimo slankiklis")},
        {Fv->Xv, QStringLiteral("X=")},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.widget->objectName().toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(n.widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), n.name);
    }
    EXPECT_EQ(mw->Label1->buddy(), mw->fnc);
    EXPECT_EQ(mw->Label5->buddy(), mw->Flist);
    EXPECT_EQ(Fv->Label2->buddy(), Fv->Xv);
}

// The "(none)" mark tells a widget with no accessible interface from one whose text is empty.
QString Read(QWidget* widget, QAccessible::Text text = QAccessible::Name) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QStringLiteral("(none)");
}

// The controls that label another, as a screen reader finds them.
QStringList LabelsOf(QWidget* widget) {
    QStringList labels;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    return labels;
}

TEST_F(DesktopTest, AScreenReaderHearsTheValuesThemselvesWithTheirCaptionsBeside) {
    // At X=2 this function gives 1-1*4, that is -3, a value that cannot be confused with a caption
    // or with the text of the box.
    mw->SetFunctionText("1-1*x^2");
    mw->PlotFunction();
    window_style::Present(Fv);
    Fv->Xv->setText(QStringLiteral("2"));
    Fv->ComputeValue();
    ASSERT_EQ(Fv->Result->text(), QStringLiteral("-3"));

    EXPECT_EQ(Read(Fv->Result), QStringLiteral("-3")) << "the value is not what is heard";
    EXPECT_EQ(Read(Fv->Result, QAccessible::Description), QStringLiteral("F(x)="));
    EXPECT_EQ(LabelsOf(Fv->Result), QStringList{QStringLiteral("F(x)=")});
    EXPECT_NE(Read(Fv->Result), Read(mw->fnc)) << "the box and the answer sound the same";
    EXPECT_EQ(Read(mw->Outcome), QStringLiteral("F(x)=1-1*x^2"));
    EXPECT_EQ(Read(mw->Xmax), QStringLiteral("X (max)=1"));
    EXPECT_EQ(Read(mw->Ymax), Shown("Y (max)=0.8"));
    EXPECT_EQ(Read(mw->Unit_), Shown("0.2"));
    EXPECT_EQ(LabelsOf(mw->Xpos), QStringList{QStringLiteral("X=")});
    EXPECT_EQ(LabelsOf(mw->Ypos), QStringList{QStringLiteral("Y=")});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(mw->Flist);
    ASSERT_GE(list->childCount(), 1);
    bool itemHeard = false;
    // Children are searched by name and not by position, so the check does not depend on where the
    // entry stands in the list.
    for (int i = 0; i < list->childCount(); ++i)
        itemHeard |= list->child(i)->text(QAccessible::Name) == QStringLiteral("1-1*x^2");
    EXPECT_TRUE(itemHeard) << "the list's item is not heard";
}

TEST_F(DesktopTest, WindowsSayWhatTheyAreAndMessagesAreAlerts) {
    struct Case {
        QWidget* window;
        QAccessible::Role role;
    };
    const std::vector<Case> cases = {
        {mw, QAccessible::Window},        {exps_h, QAccessible::Dialog},
        {using_h, QAccessible::Dialog},   {zw, QAccessible::Dialog},
        {cw, QAccessible::Dialog},        {Fv, QAccessible::Dialog},
        {Exit_W, QAccessible::Dialog},    {DialogBox, QAccessible::AlertMessage},
        {db1, QAccessible::AlertMessage}, {db2, QAccessible::AlertMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        // The expected name is the window's own title, so a changed title needs no change here.
        EXPECT_EQ(accessible->text(QAccessible::Name), c.window->windowTitle());
    }
    // The description must follow a text set at run time, not just the one the window was built
    // with.
    db1->SetMessage(QStringLiteral("X reikšmė turi būti skaičius"));
    EXPECT_EQ(Read(db1, QAccessible::Description), QStringLiteral("X reikšmė turi būti skaičius"));
    EXPECT_EQ(Read(DialogBox, QAccessible::Description), QStringLiteral("Sintaksės klaida!"));
    // The syntax table is a picture; its rows are read as text.
    const QString table = Read(exps_h->Table, QAccessible::Description);
    for (const char* row : {"a^2 arba sqr(a)", "ln(b)/ln(a)", "-1*a", "y=2*cos(x)^2"})
        EXPECT_TRUE(table.contains(QString::fromUtf8(row))) << row;
}

}  // namespace
