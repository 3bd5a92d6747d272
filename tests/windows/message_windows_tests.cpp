/*
 * Drives the message and help windows with simulated clicks, keys and close events, and checks
 * what each answer does to the waiting window, the keyboard focus and the drawing state. Most
 * tests loop over tables whose rows fetch or build a window through a callback. The program's
 * windows are shared globals that outlive a test, so state left on one can reach the next test
 * unless it is put back. Qt's modal boxes hold up the code that opens them, so their answer is
 * scheduled before the action that brings them up.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "tests/support/program_fixture.h"
#include "windows/window_style.h"

namespace {

using MessageWindowsTest = ProgramTest;

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// --- The syntax error window and the empty-function window give the main window back ----------

struct AnswerCase {
    const char* name;
    // A callback and not a pointer, because the table is filled during static initialisation,
    // before the windows are created. The global is read when the case runs.
    std::function<QWidget*()> window;
    std::function<void()> answer;
};

// Escape is sent to the window itself and Enter to the first button, so keys are covered both at
// the window and at the control that holds the focus.
const AnswerCase kMainWindowAnswers[] = {
    {"DialogBox Atšaukti", [] { return DialogBox; }, [] { Click(DialogBox->Button1); }},
    {"DialogBox Pagalba", [] { return DialogBox; }, [] { Click(DialogBox->Button2); }},
    {"DialogBox closed", [] { return DialogBox; }, [] { DialogBox->close(); }},
    {"DialogBox Escape", [] { return DialogBox; },
     [] { QTest::keyClick(DialogBox, Qt::Key_Escape); }},
    {"DialogBox Enter on the first button", [] { return DialogBox; },
     [] { QTest::keyClick(DialogBox->Button1, Qt::Key_Return); }},
    {"db2 Patvirtinti", [] { return db2; }, [] { Click(db2->Button1); }},
    {"db2 closed", [] { return db2; }, [] { db2->close(); }},
    {"db2 Escape", [] { return db2; }, [] { QTest::keyClick(db2, Qt::Key_Escape); }},
};

TEST_F(MessageWindowsTest, EveryAnswerHidesTheWindowAndEnablesAndActivatesTheMainWindow) {
    for (const AnswerCase& c : kMainWindowAnswers) {
        SCOPED_TRACE(c.name);
        // All rows share one test body, so each starts again here; otherwise the state left by the
        // previous answer could satisfy the checks of the next.
        Restart();
        // Once the zoom window has been used, handing control back must redraw the axes, which
        // restarts the colour cycle.
        plotaris::RedrawOnActivate = true;
        // A marker that is not 0. The redraw on activation sets the index back to 0, so finding 5
        // afterwards means that the main window was enabled but never activated.
        plotaris::PenIndex = 5;
        QWidget* window = c.window();
        // The state in which a message window waits for its answer. With the main window left
        // enabled, the check after the answer would prove nothing.
        mw->setEnabled(false);
        window->show();

        c.answer();

        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(mw->isEnabled());
        EXPECT_EQ(plotaris::PenIndex, 0) << "the main window's activation did not run";
    }
}

// Three rounds that build on each other: Button2 opens exps_h, Button1 must leave that open window
// alone, and a close must not open it. The main window is disabled again before each round, as the
// previous answer enabled it.
TEST_F(MessageWindowsTest, OnlyPagalbaOpensTheSyntaxHelpAndLeavesItOpen) {
    mw->setEnabled(false);
    DialogBox->show();
    Click(DialogBox->Button2);
    EXPECT_TRUE(exps_h->isVisible());
    EXPECT_FALSE(DialogBox->isVisible());
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_FALSE(using_h->isVisible());

    mw->setEnabled(false);
    DialogBox->show();
    Click(DialogBox->Button1);
    EXPECT_TRUE(exps_h->isVisible()) << "Atšaukti must not close the help";

    // Still open from the first round, so it has to be hidden before the close can show that it
    // opens nothing.
    exps_h->hide();
    mw->setEnabled(false);
    DialogBox->show();
    DialogBox->close();
    EXPECT_FALSE(exps_h->isVisible()) << "a close answers like Atšaukti, not like Pagalba";
}

// Only a window that is up may give the main window back. If a hidden one did so too, the user
// could work in the main window while another window still waits for an answer.
TEST_F(MessageWindowsTest, ClosingAHiddenMessageWindowLeavesTheMainWindowAlone) {
    // Another window (the colour window, say) may be the one keeping the main window disabled.
    mw->setEnabled(false);
    DialogBox->close();
    db2->close();
    // A close event that arrives anyway, as one queued before the window was answered would.
    QCloseEvent late;
    // sendEvent delivers the event directly to the window's handler without going through close().
    // It takes no ownership, so one event on the stack serves both windows.
    QApplication::sendEvent(DialogBox, &late);
    QApplication::sendEvent(db2, &late);
    EXPECT_FALSE(mw->isEnabled());
}

// --- db1 answers the window that showed it, not the main window --------------------------------

class Db1Test : public MessageWindowsTest {
  protected:
    // Brings db1 up by the route a user takes: "abc" in Xv is no number, so the click on Button1
    // shows db1 and disables Fv until it is answered.
    void SetUp() override {
        MessageWindowsTest::SetUp();
        window_style::Present(Fv);
        // A widget has the keyboard focus only while its window is active, so the focus set below
        // and the focus checks in the tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Fv));
        Fv->Xv->setText(QStringLiteral("abc"));
        // The keys elsewhere than in the box they go back to.
        Fv->Button1->setFocus();
        mw->setEnabled(false);  // someone else's business; db1 must not touch it
        Click(Fv->Button1);
        // Fatal checks, because without db1 up and Fv waiting there is nothing to answer; a
        // failure here keeps the test body from running.
        ASSERT_TRUE(db1->isVisible());
        ASSERT_FALSE(Fv->isEnabled());
    }
    // Runs even when SetUp or the test failed, so an unanswered db1 does not stay on screen for
    // the next test.
    void TearDown() override {
        db1->hide();
        MessageWindowsTest::TearDown();
    }
};

TEST_F(Db1Test, PatvirtintiEnablesTheWaitingWindowAndFocusesItsBox) {
    Click(db1->Button1);
    EXPECT_FALSE(db1->isVisible());
    EXPECT_TRUE(Fv->isEnabled());
    // Activation comes back from the window system some time after the click has returned, so the
    // focus is polled and not read once.
    EXPECT_TRUE(Eventually([&] { return Fv->Xv->hasFocus(); }));
    EXPECT_FALSE(mw->isEnabled());
}

// Dismissing db1 by its frame must have the same effects as the button, or Fv would stay disabled
// with nothing left to enable it.
TEST_F(Db1Test, ACloseAnswersLikePatvirtinti) {
    db1->close();
    EXPECT_FALSE(db1->isVisible());
    EXPECT_TRUE(Fv->isEnabled());
    EXPECT_TRUE(Eventually([&] { return Fv->Xv->hasFocus(); }));
    EXPECT_FALSE(mw->isEnabled());
}

// The long text goes first and the short one second, so the label has to shrink as well as grow;
// one that kept its greatest width would fail the comparison with longWidth.
TEST_F(MessageWindowsTest, Db1LabelShowsTheTextSetLastAndGrowsWithIt) {
    const QString longText = QStringLiteral("X reikšmė turi būti skaičius, ir dar ilgiau");
    const QString shortText = QStringLiteral("X reikšmė turi būti skaičius");
    db1->SetMessage(longText);
    // Measured before db1 is shown, so SetMessage itself must size the label and not leave it to
    // the first show.
    const int longWidth = db1->Label1->width();
    EXPECT_GE(longWidth, db1->Label1->fontMetrics().horizontalAdvance(longText));

    db1->SetMessage(shortText);
    db1->show();
    EXPECT_EQ(db1->Label1->text(), shortText);
    EXPECT_GE(db1->Label1->width(), db1->Label1->fontMetrics().horizontalAdvance(shortText));
    EXPECT_LT(db1->Label1->width(), longWidth);

    db1->hide();
    db1->show();
    EXPECT_EQ(db1->Label1->text(), shortText) << "a hidden db1 keeps its text";
}

// --- Layout of the five windows ----------------------------------------------------------------

struct WindowCase {
    const char* name;
    // Builds a new window that the caller owns. The global instances will not do here, since a
    // test or a user may have moved them from their first position.
    std::function<QWidget*()> make;
    QString caption;
    QSize client;
    // The corner of the frame, since pos() of a top-level window includes the frame, while client
    // is the size without it.
    QPoint position;
    bool closeBox;
    bool staysOnTop;
};

const WindowCase kWindows[] = {
    {"DialogBox",
     [] { return new TDialogBox; },
     QStringLiteral("Plotaris"),
     {231, 110},
     {313, 319},
     false,
     true},
    {"db1",
     [] { return new Tdb1; },
     QStringLiteral("Plotaris"),
     {293, 122},
     {192, 107},
     true,
     true},
    {"db2",
     [] { return new Tdb2; },
     QStringLiteral("Plotaris"),
     {294, 135},
     {227, 212},
     true,
     false},
    {"exps_h",
     [] { return new Texps_h; },
     QStringLiteral("Pagalba"),
     {303, 444},
     {322, 73},
     true,
     false},
    {"using_h",
     [] { return new Tusing_h; },
     QStringLiteral("Pagalba"),
     {393, 374},
     {217, 140},
     true,
     false},
};

TEST_F(MessageWindowsTest, EachWindowsCaptionFrameSizeAndFirstPosition) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        // Deleted at the end of each pass, so the windows do not pile up on screen.
        std::unique_ptr<QWidget> window(c.make());
        window->show();
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->size(), c.client);
        // Equal minimum and maximum sizes are what fix a window's size in Qt.
        EXPECT_EQ(window->minimumSize(), c.client) << "must not be resizable";
        EXPECT_EQ(window->maximumSize(), c.client) << "must not be resizable";
        EXPECT_EQ(window->pos(), c.position);
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox);
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), c.staysOnTop);
        EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose))
            << "closing it must not end the program";
    }
}

struct TextCase {
    const char* window;
    std::function<QWidget*()> get;
    // The object name that findChild looks for, so each window must name its controls exactly like
    // this.
    const char* control;
    QString text;
    // True for the message labels in bold 19-pixel Times New Roman, false for the buttons in plain
    // 11-pixel type.
    bool messageFont;
};

const TextCase kMessageTexts[] = {
    {"DialogBox", [] { return DialogBox; }, "Label1", QStringLiteral("Sintaksės klaida!"), true},
    {"DialogBox", [] { return DialogBox; }, "Button1", QStringLiteral("Atšaukti"), false},
    {"DialogBox", [] { return DialogBox; }, "Button2", QStringLiteral("Pagalba"), false},
    {"db1", [] { return db1; }, "Label1", QStringLiteral("Funkcijos laukelis tuščias!!!"), true},
    {"db1", [] { return db1; }, "Button1", QStringLiteral("Patvirtinti"), false},
    {"db2", [] { return db2; }, "Label1", QStringLiteral("Funkcijos laukelis tuščias!!!"), true},
    {"db2", [] { return db2; }, "Button1", QStringLiteral("Patvirtinti"), false},
};

TEST_F(MessageWindowsTest, TextsAndFonts) {
    // db1 keeps whatever message was set last, possibly by an earlier test, so the text its row
    // expects is set first.
    db1->SetMessage(QStringLiteral("Funkcijos laukelis tuščias!!!"));
    for (const TextCase& c : kMessageTexts) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        QWidget* control = c.get()->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), c.text);
            // The whole text shows.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(c.text));
            EXPECT_LE(label->geometry().right(), c.get()->width());
        } else {
            // Rows may name only labels and push buttons, as the result of this cast is used
            // directly.
            EXPECT_EQ(qobject_cast<QPushButton*>(control)->text(), c.text);
        }
        const QFont font = control->font();
        if (c.messageFont) {
            EXPECT_EQ(font.family(), QStringLiteral("Times New Roman"));
            EXPECT_EQ(font.pixelSize(), 19);
            EXPECT_TRUE(font.bold());
        } else {
            EXPECT_EQ(font.pixelSize(), 11);
            EXPECT_FALSE(font.bold());
        }
    }
}

TEST_F(MessageWindowsTest, TheFirstButtonHasTheFocusWhenTheWindowComesUp) {
    mw->setEnabled(false);
    DialogBox->show();
    // QApplication::focusWidget() is null while none of the program's windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(DialogBox));
    EXPECT_EQ(QApplication::focusWidget(), DialogBox->Button1);
    DialogBox->hide();
}

// Covers both ways of showing again: on a window already visible and on one hidden in between.
// Neither may bring back the first position.
TEST_F(MessageWindowsTest, ShowingAgainLeavesTheWindowWhereTheUserPutIt) {
    DialogBox->show();
    DialogBox->move(40, 50);
    DialogBox->show();
    EXPECT_EQ(DialogBox->pos(), QPoint(40, 50));
    DialogBox->hide();
    DialogBox->show();
    EXPECT_EQ(DialogBox->pos(), QPoint(40, 50));
    DialogBox->hide();
    // The instance is shared, so it goes back to the first position listed in kWindows.
    DialogBox->move(313, 319);
}

}  // namespace

namespace {

// Qt's own modal boxes, really shown: what each belongs to, whether it comes back when
// minimised, and where the keys are once it is answered.
struct AskedBox {
    QPointer<QWidget> parent;
    QString text;
    // Also stays false when no box came up at all, so a missing box fails the test.
    bool cameBack = false;
};

// Answers the next modal box once it is up, after trying to minimise it.
void AnswerNextBox(AskedBox& seen) {
    // The timer fires once events are processed again, which is inside the box's own event loop.
    // Both timers write through the reference, so the caller's AskedBox must live until the box is
    // answered.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.parent = box->parentWidget();
        seen.text = box->text();
        box->setWindowState(box->windowState() | Qt::WindowMinimized);
        // The pause lets the window system and the box react to the minimising before the state is
        // read. The box is held by a QPointer because it may be destroyed meanwhile.
        QTimer::singleShot(50, [&seen, box = QPointer<QMessageBox>(box)] {
            if (!box) return;
            seen.cameBack = !(box->windowState() & Qt::WindowMinimized) && box->isVisible();
            // Ends the box's event loop, which lets the action that opened the box return to the
            // test.
            box->accept();
        });
    });
}

TEST_F(MessageWindowsTest, QtsBoxesBelongToTheWindowThatAskedComeBackAndGiveTheKeysBack) {
    questions::RestoreDefaults();

    // «Klaida» from the zoom window.
    mw->zoom_->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(zw));
    zw->xr->setText(QStringLiteral("abc"));
    AskedBox klaida;
    // Has to come before the key press, which does not return until the box has been answered.
    AnswerNextBox(klaida);
    QTest::keyClick(zw->xr, Qt::Key_Return);
    EXPECT_EQ(klaida.text, QStringLiteral("Reikšmė gali būti tik natūrinis skaičius"));
    EXPECT_EQ(klaida.parent, zw) << "the box does not belong to the zoom window";
    EXPECT_TRUE(klaida.cameBack) << "the box stayed minimised";
    EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == zw->xr; }));
    zw->close();
    // The second half works from the main window, which must have been given back by zw first.
    ASSERT_TRUE(mw->isEnabled());

    // A file that holds no list, from the main window's menu.
    const QString path = Path(QStringLiteral("not-a-list.fs"));
    WriteBytes(path, QByteArray("sin(x)\r\n"));
    // Answers the file question without a dialog. The path is captured by value because the
    // callback is stored globally and can outlive this test's locals.
    questions::OpenFileName = [path](QWidget*, const QString&, const QString&) { return path; };
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    // Puts the keys in a known place before the box opens, so that their return to it can be
    // checked.
    mw->fnc->setFocus(Qt::OtherFocusReason);
    AskedBox loading;
    AnswerNextBox(loading);
    mw->LoadFl->trigger();
    EXPECT_EQ(loading.text, QStringLiteral("Šitoje byloje nėra funkcijų sąrašo"));
    EXPECT_EQ(loading.parent, mw);
    EXPECT_TRUE(loading.cameBack);
    EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == mw->fnc; }));
}

}  // namespace
