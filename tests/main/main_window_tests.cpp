/*
 * Drives the program's main window with key, mouse and activation events and checks what the user
 * would see: the picture, the status bars, the function list, the text box and which windows hold
 * up the main one. ProgramTest supplies the running program, and the fixture here adds a copy of
 * the untouched axes, so a cleared picture can be told from a drawn one by comparing images.
 * PenIndex serves these tests as a plot counter: it goes up with each plot of a non-empty text,
 * even one that fails on its syntax, and returns to 0 when the picture is cleared.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <string>
#include <vector>

#include "main/plot_area.h"
#include "tests/support/program_fixture.h"

namespace {

class MainWindowTest : public ProgramTest {
  protected:
    // Hides the base's static function of the same name, so the base has to be called by hand. The
    // C locale is then set as default so that the expected texts can use a decimal point whatever
    // the machine's own settings are.
    static void SetUpTestSuite() {
        ProgramTest::SetUpTestSuite();
        QLocale::setDefault(QLocale::c());
    }

    void SetUp() override {
        ProgramTest::SetUp();
        // Taken right after the start, before a test can plot. The deep copy keeps its own pixels,
        // so later drawing on the canvas cannot change the reference.
        axes = mw->Canvas().Image().copy();
    }

    // Character by character, as typed; QTest's own helper takes Latin-1 only.
    static void Type(QWidget* target, const QString& text) {
        // A line edit inserts the text an event carries, not its key code, so Key_unknown is
        // enough here and letters such as ą get through. The events go straight to the target,
        // whichever widget has the focus.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }
    // For keys that act as commands, where the key code matters and not the text.
    static void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(target, key, mods);
    }
    static QString Status(QStatusBar* bar) { return bar->currentMessage(); }
    // The list's contents as code page bytes in row order, so one comparison checks the texts,
    // their order and their number.
    static std::vector<std::string> Items() {
        std::vector<std::string> items;
        for (int i = 0; i < mw->FunctionCount(); ++i) items.push_back(mw->FunctionItem(i));
        return items;
    }
    // A list takes its mouse events on its viewport, and visualItemRect gives coordinates of that
    // viewport, so the click must go there and not to the list itself. The row has to exist. The
    // click selects the item, which also plots it.
    static void ClickItem(int row) {
        QListWidgetItem* item = mw->Flist->item(row);
        QTest::mouseClick(mw->Flist->viewport(), Qt::LeftButton, {},
                          mw->Flist->visualItemRect(item).center());
    }
    // Compares the whole picture by its pixels, so a single leftover point of a graph makes it
    // false.
    bool CanvasIsAxes() const { return mw->Canvas().Image() == axes; }
    // The plotted text, entered as the user does.
    void PlotTyped(const QString& text) {
        mw->fnc->setFocus();
        // Type adds to what the box holds, so the previous text has to go first. Return then plots
        // through the same key handling the user reaches; a failed plot leaves the main window
        // disabled, and the message must be answered before the next call.
        mw->fnc->clear();
        Type(mw->fnc, text);
        Press(mw->fnc, Qt::Key_Return);
    }

    QImage axes;
};

// The three scale texts follow from Scale 200: a unit of 40 pixels is 40/200 = 0.2, the right edge
// 200/200 = 1 and the top edge 160/200 = 0.8.
TEST_F(MainWindowTest, StartState) {
    EXPECT_EQ(QApplication::focusWidget(), mw->fnc);
    EXPECT_EQ(mw->windowTitle(), QStringLiteral("Plotaris"));
    EXPECT_EQ(mw->Unit_->text(), QStringLiteral("0.2"));
    EXPECT_EQ(Status(mw->Xmax), QStringLiteral("X (max)=1"));
    EXPECT_EQ(Status(mw->Ymax), QStringLiteral("Y (max)=0.8"));
    EXPECT_EQ(mw->Xpos->text(), QStringLiteral("0"));
    EXPECT_EQ(mw->Ypos->text(), QStringLiteral("0"));
    EXPECT_TRUE(Status(mw->Outcome).isEmpty());
    EXPECT_EQ(mw->Flist->count(), 0);
    EXPECT_FALSE(mw->DeleteF->isEnabled());
    EXPECT_EQ(plotaris::Scale, 200);
    EXPECT_FALSE(mw->windowIcon().isNull());
    // The windows exist from the start but stay hidden until something asks for them.
    for (QWidget* w : std::vector<QWidget*>{exps_h, DialogBox, using_h, db1, db2})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(mw->palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(mw->BackgroundColour(), plotaris::kTeal);
}

TEST_F(MainWindowTest, LayoutInTheClientArea) {
    QWidget* client = mw->fnc->parentWidget();
    EXPECT_EQ(client->size(), QSize(545, 387));
    // The menu bar's height depends on the style and the font, so it is measured and not written
    // down: the client area begins below it, and the window is higher than the client area by just
    // that much.
    EXPECT_EQ(client->y(), mw->MainMenu1->height());
    EXPECT_EQ(mw->size(), QSize(545, 387 + mw->MainMenu1->height()));
    EXPECT_EQ(mw->minimumSize(), mw->maximumSize());  // fixed frame
    EXPECT_FALSE(mw->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(mw->windowFlags() & Qt::WindowMinimizeButtonHint);

    EXPECT_EQ(mw->fnc->geometry(), QRect(40, 12, 361, 22));
    EXPECT_EQ(mw->fnc->maxLength(), 255);
    EXPECT_EQ(mw->graph->geometry(), QRect(8, 40, 400, 320));
    EXPECT_EQ(mw->Flist->geometry(), QRect(416, 24, 121, 129));
    EXPECT_EQ(mw->Outcome->geometry(), QRect(0, 368, 225, 19));
    EXPECT_EQ(mw->Xmax->geometry(), QRect(224, 368, 169, 19));
    EXPECT_EQ(mw->Ymax->geometry(), QRect(392, 368, 153, 19));
    for (QStatusBar* bar : {mw->Outcome, mw->Xmax, mw->Ymax})
        EXPECT_FALSE(bar->isSizeGripEnabled());

    // One row of the table below: where a label stands and what it says.
    struct Label {
        QLabel* label;
        QPoint at;
        QString text;
    };
    for (const Label& l : std::vector<Label>{
             {mw->Label1, {8, 16}, QStringLiteral("F(x)=")},
             {mw->Label5, {416, 8}, QStringLiteral("Brėžtos funkcijos:")},
             {mw->Label3, {416, 160}, QStringLiteral("Vienetinės atkarpos ilgis:")},
             {mw->Label2, {416, 208}, QStringLiteral("X=")},
             {mw->Label4, {416, 230}, QStringLiteral("Y=")},
         }) {
        EXPECT_EQ(l.label->pos(), l.at) << l.text.toStdString();
        EXPECT_EQ(l.label->text(), l.text);
    }
    // For these boxes the position is compared, and the width of the first, but no height, unlike
    // the full rectangles above.
    EXPECT_EQ(mw->Unit_->geometry().topLeft(), QPoint(416, 176));
    EXPECT_EQ(mw->Unit_->width(), 121);
    EXPECT_EQ(mw->Xpos->geometry().topLeft(), QPoint(435, 208));
    EXPECT_EQ(mw->Ypos->geometry().topLeft(), QPoint(435, 232));

    // The menu bar, in its order, without the commands of windows still to come.
    std::vector<QString> bar;
    for (QAction* a : mw->MainMenu1->actions()) bar.push_back(a->text());
    EXPECT_EQ(bar, (std::vector<QString>{QStringLiteral("&Brėžti"), QStringLiteral("&Nuvalyti"),
                                         QStringLiteral("&Pagalba"), QStringLiteral("B&aigti"),
                                         QStringLiteral("&Kita")}));
    // An assertion, as the next two checks index the actions and would read past the end of a
    // shorter menu.
    ASSERT_EQ(mw->Help_->actions().size(), 2);
    EXPECT_EQ(mw->Help_->actions()[0]->text(), QStringLiteral("&Kaip užrašyti funkciją"));
    EXPECT_EQ(mw->Help_->actions()[1]->text(), QStringLiteral("K&aip naudotis programa"));
    QStringList other;
    for (QAction* a : mw->Other_->actions()) other.push_back(a->text());
    EXPECT_EQ(other,
              QStringList({QStringLiteral("&Didinimas"), QStringLiteral("Į&rašyti į bylą"),
                           QStringLiteral("Įr&ašyti į atmintį"),
                           QStringLiteral("&Išsaugoti funkcijų sąrašą"),
                           QStringLiteral("&Pakrauti funkcijų sąrašą"),
                           QStringLiteral("Iš&trinti funkciją iš sąrašo"),
                           QStringLiteral("&Fono spalva"), QStringLiteral("Fu&nkcijos reikšmė")}));
}

// The separator is picked up at the start, so the program is ended and started again under the
// Lithuanian locale. The C locale returns at once to keep the comma from later tests; the texts
// checked here are already written by then.
TEST_F(MainWindowTest, NumbersUseTheLocalesDecimalSeparator) {
    End();
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    Start();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(mw->Unit_->text(), QStringLiteral("0,2"));
    EXPECT_EQ(Status(mw->Ymax), QStringLiteral("Y (max)=0,8"));
}

// Holding Enter on a slow text: the key repeats while the plot runs (the events queue up as the
// window system would queue them), and the repeats that came during the plot are dropped. A new
// press and a repeat after the plot's end plot; a close asked for during the plot comes next.
TEST_F(MainWindowTest, AHeldEnterPlotsNoFasterThanThePlotsEnd) {
    // Each turn adds six characters around the text, so it takes 1500 turns to get from 1 to 9001
    // characters, nested 1500 deep. That makes one plot last much longer than the 30 ms the
    // repeats cover.
    std::string slow = "x";
    while (slow.size() < 9000) slow = "tg(2*" + slow + ")";
    // Typing could not enter this, since the box stops at 255 characters. The list check further
    // down shows that the whole text was kept.
    mw->SetFunctionText(slow);
    mw->fnc->setFocus();
    // Queues a press without handling it, so all of them are waiting when the first plot begins.
    // The event must come from new, because postEvent takes ownership and the queue deletes it.
    // The timestamp, in milliseconds, is what places a repeat during or after a plot.
    const auto post = [](quint64 at, bool repeat) {
        auto* press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                    QStringLiteral("\r"), repeat);
        press->setTimestamp(at);
        QCoreApplication::postEvent(mw->fnc, press);
    };
    post(1000, false);
    // Thirty repeats in the plot's first 30 ms; it takes far longer.
    for (quint64 at = 1001; at <= 1030; ++at) post(at, true);
    // Not a repeat, so it plots although its time lies within the first plot.
    post(1031, false);
    // Ten minutes after the second press, well past the end of that plot, so this repeat counts as
    // a fresh wish to plot.
    post(1031 + 600000, true);
    QCoreApplication::processEvents();
    // Of the 33 presses posted, three plot: the one at 1000, the one at 1031 and the late repeat.
    // The thirty repeats in between are dropped. The text is the same each time, so it is listed
    // once.
    EXPECT_EQ(plotaris::PenIndex, 3);
    EXPECT_EQ(Items(), std::vector<std::string>{slow});

    post(2000000, false);
    for (quint64 at = 2000001; at <= 2000030; ++at) post(at, true);
    // Queued behind the presses, as a click on the close button would be. One more plot, from 3 to
    // 4, shows that the close did not have to wait for thirty repeats to be plotted.
    QMetaObject::invokeMethod(mw, "close", Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_FALSE(mw->isVisible());
    EXPECT_EQ(plotaris::PenIndex, 4);
}

TEST_F(MainWindowTest, EnterPlotsLowerCasedTextAndListsItOnce) {
    PlotTyped(QStringLiteral("SIN(X)"));
    EXPECT_EQ(Status(mw->Outcome), QStringLiteral("F(x)=sin(x)"));
    // The lower-casing applies to what is plotted, shown and listed; the box keeps the text as
    // typed.
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("SIN(X)"));
    EXPECT_EQ(Items(), std::vector<std::string>{"sin(x)"});
    EXPECT_FALSE(CanvasIsAxes());
    EXPECT_EQ(plotaris::PenIndex, 1);

    // A second plot of the same text takes the next pen but adds no item, because the text is
    // already in the list.
    Press(mw->fnc, Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(plotaris::PenIndex, 2);
    EXPECT_EQ(Items(), std::vector<std::string>{"sin(x)"});
    EXPECT_TRUE(mw->isEnabled());
}

TEST_F(MainWindowTest, EscapeClearsThePictureOnly) {
    PlotTyped(QStringLiteral("x"));
    ASSERT_FALSE(CanvasIsAxes());
    // Clearing resets the pen as well as the picture, so the next graph starts with the first
    // colour again. The text, the list and the outcome stay as they were.
    Press(mw->fnc, Qt::Key_Escape);
    EXPECT_TRUE(CanvasIsAxes());
    EXPECT_EQ(plotaris::PenIndex, 0);
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("x"));
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});
    EXPECT_EQ(Status(mw->Outcome), QStringLiteral("F(x)=x"));
}

// The same keys plot and clear when pressed in the text box, so this guards against their being
// handled for the window as a whole. Both the picture and the pen are compared, as a second plot
// of x could leave similar pixels.
TEST_F(MainWindowTest, EnterAndEscapeInTheListDoNothing) {
    PlotTyped(QStringLiteral("x"));
    const QImage drawn = mw->Canvas().Image().copy();
    mw->Flist->setFocus();
    Press(mw->Flist, Qt::Key_Return);
    Press(mw->Flist, Qt::Key_Escape);
    EXPECT_EQ(mw->Canvas().Image(), drawn);
    EXPECT_EQ(plotaris::PenIndex, 1);
}

// An empty text is turned away before a pen is taken or an item is added, so PenIndex stays 0,
// unlike after a syntax error.
TEST_F(MainWindowTest, EmptyTextWaitsOnTheEmptyMessage) {
    Press(mw->fnc, Qt::Key_Return);
    EXPECT_TRUE(db2->isVisible());
    EXPECT_FALSE(mw->isEnabled());
    EXPECT_TRUE(CanvasIsAxes());
    EXPECT_EQ(plotaris::PenIndex, 0);
    EXPECT_EQ(mw->Flist->count(), 0);

    db2->Button1->click();
    EXPECT_FALSE(db2->isVisible());
    EXPECT_TRUE(mw->isEnabled());
    // Disabling the window takes the focus from the box, so it has to be given back on the answer.
    // The window's own focus widget is asked, which holds whether or not the window is the active
    // one.
    EXPECT_EQ(mw->focusWidget(), mw->fnc);  // the focus comes back where it was

    // Closed by the window system, it answers the same.
    mw->Draw_->trigger();
    ASSERT_FALSE(mw->isEnabled());
    // Closing without a button must count as an answer too, or the main window would stay disabled
    // with nothing left to release it.
    db2->close();
    EXPECT_TRUE(mw->isEnabled());
}

TEST_F(MainWindowTest, SyntaxErrorWaitsOnTheSyntaxMessage) {
    PlotTyped(QStringLiteral("x"));
    PlotTyped(QStringLiteral("sin(x"));
    EXPECT_FALSE(mw->isEnabled());
    EXPECT_TRUE(DialogBox->isVisible());
    // The first plot took pen 1 and the failed one took pen 2, although it drew nothing to keep.
    // The outcome and the list still speak of x, the last text that succeeded.
    EXPECT_EQ(plotaris::PenIndex, 2);
    EXPECT_EQ(Status(mw->Outcome), QStringLiteral("F(x)=x"));
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});

    // Input does not reach the waiting window.
    Press(mw->fnc, Qt::Key_Escape);
    // Had Escape arrived, the clearing would have set PenIndex back to 0.
    EXPECT_EQ(plotaris::PenIndex, 2);

    DialogBox->Button1->click();
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_FALSE(DialogBox->isVisible());

    PlotTyped(QStringLiteral("sin(x"));
    // The second button answers the message like the first, and also opens the help on writing
    // functions.
    DialogBox->Button2->click();
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_TRUE(exps_h->isVisible());
}

TEST_F(MainWindowTest, MenuCommands) {
    // Set directly, as the box's key handling is not the subject here. The Alt keys below use the
    // letter after the ampersand in each menu title.
    mw->fnc->setText(QStringLiteral("x"));
    Press(mw->fnc, Qt::Key_B, Qt::AltModifier);  // "&Brėžti"
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});
    EXPECT_FALSE(CanvasIsAxes());
    Press(mw->fnc, Qt::Key_N, Qt::AltModifier);  // "&Nuvalyti"
    EXPECT_TRUE(CanvasIsAxes());
    // Clearing from the menu, like Escape, leaves the list alone.
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});

    mw->exp_->trigger();
    EXPECT_TRUE(exps_h->isVisible());
    mw->Using_->trigger();
    EXPECT_TRUE(using_h->isVisible());
    EXPECT_TRUE(mw->isEnabled());  // the help windows disable nothing
}

// Each change of the selection puts the item's text in the box and plots it, by mouse or keyboard
// alike.
TEST_F(MainWindowTest, SelectingAnItemPlotsItAgain) {
    mw->AppendFunction("SIN(X)");
    mw->AppendFunction("x");
    EXPECT_EQ(plotaris::PenIndex, 0);  // appending plots nothing

    ClickItem(0);
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("SIN(X)"));
    EXPECT_EQ(Status(mw->Outcome), QStringLiteral("F(x)=sin(x)"));
    // Appended texts keep their case, while plotting lists the lower-cased form. "SIN(X)" and
    // "sin(x)" differ as texts, so selecting the first adds a third item.
    EXPECT_EQ(Items(), (std::vector<std::string>{"SIN(X)", "x", "sin(x)"}));
    EXPECT_EQ(plotaris::PenIndex, 1);
    EXPECT_FALSE(CanvasIsAxes());

    // Every step of the selection with the keyboard plots the item it reaches.
    Press(mw->Flist, Qt::Key_Down);
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("x"));
    EXPECT_EQ(plotaris::PenIndex, 2);
    // This step reaches the item the click added. Its text is already listed in just this form, so
    // the count stays at three.
    Press(mw->Flist, Qt::Key_Down);
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("sin(x)"));
    EXPECT_EQ(plotaris::PenIndex, 3);
    EXPECT_EQ(mw->Flist->count(), 3);
}

// An empty item takes the same path as an empty box: the message appears, the main window waits
// and the list does not grow.
TEST_F(MainWindowTest, SelectingAnEmptyItemShowsTheEmptyMessage) {
    mw->AppendFunction("");
    ClickItem(0);
    EXPECT_TRUE(db2->isVisible());
    EXPECT_FALSE(mw->isEnabled());
    EXPECT_EQ(mw->Flist->count(), 1);
    db2->Button1->click();
    EXPECT_TRUE(mw->isEnabled());
}

TEST_F(MainWindowTest, TypedTDeletesTheSelectedItem) {
    for (const char* f : {"sin(x)", "cos(x)", "x"}) mw->AppendFunction(f);
    // Selects and plots cos(x), which gives the picture and the box text that must outlive the
    // deletion.
    ClickItem(1);
    const QImage drawn = mw->Canvas().Image().copy();

    // Other letters delete nothing (none of the items begins with them, so the list's own
    // search by first letter selects nothing either).
    Press(mw->Flist, Qt::Key_Z);
    Press(mw->Flist, Qt::Key_5);
    EXPECT_EQ(mw->Flist->count(), 3);

    Press(mw->Flist, Qt::Key_T);
    EXPECT_EQ(Items(), (std::vector<std::string>{"sin(x)", "x"}));
    // No neighbour may take over the selection, since selecting it would plot it and so change
    // both the picture and the box.
    EXPECT_TRUE(mw->Flist->selectedItems().isEmpty());
    EXPECT_EQ(mw->Canvas().Image(), drawn);  // the graph stays
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("cos(x)"));

    Press(mw->Flist, Qt::Key_T);  // nothing selected: nothing happens
    EXPECT_EQ(mw->Flist->count(), 2);

    ClickItem(0);
    // The letter deletes with Shift held as well. The click before it selected sin(x), so x
    // remains.
    QTest::keyClick(mw->Flist, Qt::Key_T, Qt::ShiftModifier);
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});
}

// The command's state is decided when the focus enters or leaves the list: on entry it is enabled
// if the list has items, on leaving it is disabled. No selection is needed for it to be enabled.
TEST_F(MainWindowTest, DeleteCommandFollowsTheListsFocus) {
    mw->Flist->setFocus();  // empty list: stays disabled
    EXPECT_FALSE(mw->DeleteF->isEnabled());
    mw->fnc->setFocus();

    mw->AppendFunction("x");
    // The new item alone changes nothing while the text box has the focus.
    EXPECT_FALSE(mw->DeleteF->isEnabled());
    mw->Flist->setFocus();
    EXPECT_TRUE(mw->DeleteF->isEnabled());

    ClickItem(0);
    mw->DeleteF->trigger();
    EXPECT_EQ(mw->Flist->count(), 0);
    EXPECT_TRUE(mw->DeleteF->isEnabled());  // not judged again while the list has the focus
    mw->DeleteF->trigger();                 // and does nothing
    EXPECT_EQ(mw->Flist->count(), 0);

    mw->fnc->setFocus();
    EXPECT_FALSE(mw->DeleteF->isEnabled());
    // The same step as before the deletion, but now the list is empty on entry, so the command
    // stays disabled.
    mw->Flist->setFocus();
    EXPECT_FALSE(mw->DeleteF->isEnabled());
}

// If opening the menu counted as leaving the list, the command would be disabled by the time it
// could be chosen, and it would never work from the menu.
TEST_F(MainWindowTest, DeleteCommandFromTheMenuKeepsItsState) {
    for (const char* f : {"sin(x)", "x"}) mw->AppendFunction(f);
    mw->Flist->setFocus();
    ClickItem(0);
    // Opening the menu takes the keyboard for a while without moving the focus.
    Press(mw->Flist, Qt::Key_K, Qt::AltModifier);
    ASSERT_TRUE(mw->Other_->isVisible());
    EXPECT_TRUE(mw->DeleteF->isEnabled());
    // The letter marked in "Iš&trinti", sent to the open menu, which closes and deletes the
    // selected sin(x).
    Press(mw->Other_, Qt::Key_T);
    EXPECT_FALSE(mw->Other_->isVisible());
    EXPECT_EQ(Items(), std::vector<std::string>{"x"});
}

TEST_F(MainWindowTest, FunctionTextIsCodePageBytes) {
    Type(mw->fnc, QStringLiteral("x中+ąČ"));  // the CJK letter has no place in the code page
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("x+ąČ"));
    // ą and Č are one byte each in the code page, E0 and C8. Comparing bytes shows that no UTF-8
    // gets into the function text.
    EXPECT_EQ(mw->FunctionText(), "x+\xE0\xC8");

    mw->fnc->clear();
    // 300 characters typed, 255 kept: the limit holds for typing.
    Type(mw->fnc, QString(300, QLatin1Char('x')));
    EXPECT_EQ(mw->fnc->text().size(), 255);

    // A byte without a character in the code page survives a trip through the list.
    mw->AppendFunction("\x81x");
    mw->AppendFunction("\xE0");
    EXPECT_EQ(mw->Flist->item(1)->text(), QStringLiteral("ą"));
    // Selecting this item also tries to plot it. The syntax message that follows is answered
    // below, so that the main window can take the next click.
    ClickItem(0);
    EXPECT_EQ(mw->FunctionText(), "\x81x");
    // Items from a list file may be longer than the box takes; all of it is plotted.
    DialogBox->Button1->click();
    // One character and 150 pairs make 301, which is 46 more than the box takes by typing.
    std::string longText = "0";
    for (int i = 0; i < 150; ++i) longText += "+0";
    mw->AppendFunction(longText);
    ClickItem(2);
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_EQ(Status(mw->Outcome), QStringLiteral("F(x)=") + QString::fromStdString(longText));
    // Three items mean the text was plotted whole. Cut to 255 characters it would still be a valid
    // sum, but a different text, and would have been listed as a fourth item.
    EXPECT_EQ(mw->Flist->count(), 3);
}

// Two rules are at work: an insertion is cut at its first line end, and a control character in
// what is left refuses all of it. For example, "x\ry" put between a and b gives "axb", while
// "\t+x" after x leaves x as it was.
TEST_F(MainWindowTest, FunctionBoxTakesNoLineEndOrControlCharacter) {
    using namespace std::string_literals;
    // One insertion: the box's text and cursor before it, what is inserted, and the text expected
    // after it.
    struct Case {
        const char* what;
        QString before;
        int cursor;
        QString inserted;  // pasted or dropped at the cursor
        QString after;
    };
    const std::vector<Case> cases = {
        {"a paste is cut at its LF",
         {},
         0,
         QStringLiteral("sin(x)\nx^2"),
         QStringLiteral("sin(x)")},
        {"at its CR LF", {}, 0, QStringLiteral("x^2\r\n"), QStringLiteral("x^2")},
        {"at a lone CR, the text after the cursor kept", QStringLiteral("ab"), 1,
         QStringLiteral("x\ry"), QStringLiteral("axb")},
        {"a paste that begins with a line end adds nothing", QStringLiteral("ab"), 2,
         QStringLiteral("\nzz"), QStringLiteral("ab")},
        {"at a paragraph separator", {}, 0, QStringLiteral("x\u2029y"), QStringLiteral("x")},
        {"a zero byte refuses the paste", QStringLiteral("x"), 1,
         QString::fromLatin1("*1e5000\0x"s), QStringLiteral("x")},
        {"a tab refuses it", QStringLiteral("x"), 1, QStringLiteral("\t+x"), QStringLiteral("x")},
        {"a control character refuses it", QStringLiteral("x"), 1, QStringLiteral("+\x01"),
         QStringLiteral("x")},
        {"a C1 control refuses it", QStringLiteral("x"), 1, QStringLiteral("+\u0085"),
         QStringLiteral("x")},
        {"DEL refuses it", QStringLiteral("x"), 1, QStringLiteral("\x7f"), QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mw->fnc->setText(c.before);
        mw->fnc->setCursorPosition(c.cursor);
        // insert treats its argument as entered text, replacing a selection if there is one, so it
        // stands in for both pasting and dropping.
        mw->fnc->insert(c.inserted);
        EXPECT_EQ(mw->fnc->text(), c.after);
    }

    // Pasted from the clipboard with the keyboard and plotted: the list holds the first line.
    mw->fnc->setFocus();
    mw->fnc->clear();
    // The s suffix makes a std::string with its length. A plain literal would end at its first
    // zero byte, which matters for the second clipboard text below.
    QGuiApplication::clipboard()->setText(QString::fromLatin1("1e5000*x\nx"s));
    Press(mw->fnc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("1e5000*x"));
    QGuiApplication::clipboard()->setText(QString::fromLatin1("+x\0x"s));
    Press(mw->fnc, Qt::Key_V, Qt::ControlModifier);
    // The zero byte refuses the whole paste, so not even the "+x" before it is added.
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("1e5000*x"));
    Press(mw->fnc, Qt::Key_Return);
    EXPECT_EQ(Items(), std::vector<std::string>{"1e5000*x"});
    // Typed control characters never reach the box either.
    Type(mw->fnc, QString::fromLatin1("\x01\t\0"s));
    EXPECT_EQ(mw->fnc->text(), QStringLiteral("1e5000*x"));
}

TEST_F(MainWindowTest, PictureLetsTheWindowColourThrough) {
    // Reads a pixel of the window as it is painted, given in the picture's coordinates. The canvas
    // image would not do, since the transparency comes in when the picture is painted over the
    // window.
    auto shown = [](int x, int y) {
        const QImage window = mw->grab().toImage();
        return QColor(window.pixel(mw->graph->mapTo(mw, QPoint(x, y))));
    };
    const QColor teal(0, 128, 128), white(255, 255, 255), black(0, 0, 0);
    // The colour of the picture's bottom-left pixel is the transparent one. On bare axes that is
    // white, so the background shows teal while the black axis at x = 200 remains.
    EXPECT_EQ(shown(5, 100), teal);
    EXPECT_EQ(shown(200, 100), black);
    EXPECT_EQ(shown(0, 319), teal);

    // A graph through the bottom-left pixel makes its own colour the transparent one.
    PlotTyped(QStringLiteral("-0.799"));  // row 319
    // With Scale 200, -0.799 gives -159.8, cut to -159, so the row is 160 + 159 = 319, the last
    // one. The first plot after a clearing uses colour 1, which now fills the corner.
    ASSERT_EQ(mw->Canvas().Image().pixel(0, 319), plotaris::ToQRgb(plotaris::PlotColors[1]));
    // The graph itself has become see-through, and white, no longer the corner's colour, is
    // painted.
    EXPECT_EQ(shown(5, 319), teal);
    EXPECT_EQ(shown(5, 100), white);
    EXPECT_EQ(shown(200, 100), black);
    Press(mw->fnc, Qt::Key_Escape);
    EXPECT_EQ(shown(5, 100), teal);
}

// The picture's centre is (200, 160), and a unit is 200 pixels. At (399, 319), x is 199/200 =
// 0.995 and y is (160 - 319)/200 = -0.795.
TEST_F(MainWindowTest, PointerReadOut) {
    struct Case {
        QPoint at;
        QString x, y;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0}, QStringLiteral("-1"), QStringLiteral("0.8")},
             {{200, 160}, QStringLiteral("0"), QStringLiteral("0")},
             {{399, 319}, QStringLiteral("0.995"), QStringLiteral("-0.795")},
             {{-40, 400}, QStringLiteral("-1.2"), QStringLiteral("-1.2")},
         }) {
        // No button is held, and the last position lies outside the picture, where the same
        // formula goes on: -240/200 = -1.2 in both directions.
        QMouseEvent move(QEvent::MouseMove, QPointF(c.at), mw->graph->mapToGlobal(QPointF(c.at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(mw->graph, &move);
        EXPECT_EQ(mw->Xpos->text(), c.x);
        EXPECT_EQ(mw->Ypos->text(), c.y);
    }
    // Without tracking, Qt reports moves only while a button is held. The events above are sent
    // directly and would not reveal that, so it is checked on its own.
    EXPECT_TRUE(mw->graph->hasMouseTracking());
}

TEST_F(MainWindowTest, ActivationRedrawsOnlyOnceTheZoomHasBeenUsed) {
    PlotTyped(QStringLiteral("x"));
    QEvent activate(QEvent::WindowActivate);
    // The event lives on the stack and can be sent twice, because sendEvent does not take
    // ownership.
    QApplication::sendEvent(mw, &activate);
    EXPECT_FALSE(CanvasIsAxes());

    // Sets by hand what the zoom leaves behind. The next activation must then redraw the axes at
    // Scale 1, where the unit is 40/1 = 40 and the right edge 200/1 = 200, and the graph goes with
    // them.
    plotaris::RedrawOnActivate = true;
    plotaris::Scale = 1;
    QApplication::sendEvent(mw, &activate);
    EXPECT_EQ(plotaris::PenIndex, 0);
    EXPECT_EQ(mw->Unit_->text(), QStringLiteral("40"));
    EXPECT_EQ(Status(mw->Xmax), QStringLiteral("X (max)=200"));
    EXPECT_EQ(Status(mw->Outcome), QStringLiteral("F(x)=x"));  // left as it was
}

}  // namespace
