/*
 * Drives the window that computes the main window's function at one X and checks what each outcome
 * leaves behind. The inputs sit in two windows, X in Fv and the function in mw, and a click on
 * Fv's button or Enter in the X box starts the computation. It ends in a shown value, an emptied
 * result, a message in db1 that Fv waits on, a syntax window that mw waits on, or a platform
 * error. The last group covers copying the result and the Tab order.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/support/program_fixture.h"

namespace {

class ValueWindowTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Fv->show();
    }

    // Both boxes have to be filled before the click, since the click itself computes. Fv must be
    // enabled as well, because Qt drops mouse clicks on the children of a disabled window.
    static void Compute(const char* x, const QString& function) {
        Fv->Xv->setText(QString::fromUtf8(x));
        mw->fnc->setText(function);
        QTest::mouseClick(Fv->Button1, Qt::LeftButton);
    }

    // Leaves a value in Result, so a test can see that it stays.
    static void ComputeEarlierValue() {
        Compute("7", QStringLiteral("x"));
        ASSERT_EQ(Fv->Result->text(), QStringLiteral("7"));
    }
};

TEST_F(ValueWindowTest, LaidOutAsDesigned) {
    EXPECT_EQ(Fv->windowTitle(), QStringLiteral("Reikšmė"));
    EXPECT_EQ(Fv->size(), QSize(202, 58));
    EXPECT_EQ(Fv->pos(), QPoint(236, 284));
    const Qt::WindowFlags flags = Fv->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Fv->Button1->text(), QStringLiteral("Skaičiuoti"));
    EXPECT_EQ(Fv->Result->geometry(), QRect(32, 40, 161, 13));
    EXPECT_EQ(Fv->Xv->font().pixelSize(), 13);
    EXPECT_TRUE(Fv->Result->text().isEmpty());
    EXPECT_TRUE(mw->isEnabled()) << "the value window waits on nothing";
}

TEST_F(ValueWindowTest, ClosingItHidesItOnly) {
    Fv->close();
    EXPECT_FALSE(Fv->isVisible());
    EXPECT_TRUE(mw->isVisible());
    EXPECT_TRUE(mw->isEnabled());
}

struct ValueCase {
    const char* x;
    const char* function;
    const char* shown;  // with a point for the locale's separator
};

// A leading blank and a bare point on either side pass. The rows also fix the shown format: 15
// significant digits, so 1234567890123456 rounds to 1.23456789012346E15, and an exponent for
// 0.00001 but not for 0.0001. Minus zero loses its sign.
const ValueCase kValues[] = {
    {"2", "x^2", "4"},          {"0.5", "2*x", "1"},
    {"1e2", "x", "100"},        {" 2", "x", "2"},
    {"-3.5E-2", "x", "-0.035"}, {".5", "x", "0.5"},
    {"5.", "x", "5"},           {"1234567890123456", "x", "1.23456789012346E15"},
    {"0.00001", "x", "1E-5"},   {"0.0001", "x", "0.0001"},
    {"3", "SQR(X)", "9"},  // as typed: the engine reads capitals itself
    {"-0", "x", "0"},
};

enum class Trigger { kClick, kEnter };

TEST_F(ValueWindowTest, ShowsTheValueOfTheFunctionAtXWhicheverWayItIsAsked) {
    for (Trigger trigger : {Trigger::kClick, Trigger::kEnter}) {
        for (const ValueCase& c : kValues) {
            SCOPED_TRACE(std::string(c.x) + " in " + c.function +
                         (trigger == Trigger::kClick ? " (click)" : " (Enter)"));
            // With Result cleared first, a trigger that does nothing fails the case instead of
            // passing on an earlier value.
            Fv->Result->clear();
            Fv->Xv->setText(QString::fromLatin1(c.x));
            mw->fnc->setText(QString::fromLatin1(c.function));
            if (trigger == Trigger::kClick)
                QTest::mouseClick(Fv->Button1, Qt::LeftButton);
            else
                QTest::keyClick(Fv->Xv, Qt::Key_Return);
            EXPECT_EQ(Fv->Result->text(), Shown(c.shown));
            EXPECT_TRUE(Fv->isEnabled());
            EXPECT_FALSE(db1->isVisible());
        }
    }
}

TEST_F(ValueWindowTest, OtherKeysInTheXBoxComputeNothing) {
    Fv->Xv->setText(QStringLiteral("2"));
    mw->fnc->setText(QStringLiteral("x"));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Backspace})
        QTest::keyClick(Fv->Xv, key);
    EXPECT_TRUE(Fv->Result->text().isEmpty());
}

TEST_F(ValueWindowTest, EnterReachingTheXBoxWhileTheWindowWaitsComputesNothing) {
    Fv->Xv->setText(QStringLiteral("2"));
    mw->fnc->setText(QStringLiteral("x"));
    Fv->setEnabled(false);  // as while db1 waits
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the box, since a disabled box cannot hold the focus, and handled before the
    // next line enables the window again.
    QApplication::sendEvent(Fv->Xv, &enter);
    Fv->setEnabled(true);
    EXPECT_TRUE(Fv->Result->text().isEmpty());
}

TEST_F(ValueWindowTest, AnXThatIsNotANumberBringsTheMessageAndWaitsOnIt) {
    ComputeEarlierValue();
    // The comma is refused even where results are shown with one, a trailing blank is refused
    // although a leading one passes, and 1e5000 exceeds an 80-bit long double, which ends near
    // 1.19E4932.
    for (const char* x : {"", "abc", "1,5", "2 ", "1e", "1e5000"}) {
        SCOPED_TRACE(x);
        // Set anew each round to a number that none of the texts spells, so that a store into
        // XValue shows.
        engine::XValue = 123.0L;
        Compute(x, QStringLiteral("x"));

        EXPECT_TRUE(db1->isVisible());
        EXPECT_EQ(db1->Label1->text(), QStringLiteral("X reikšmė turi būti skaičius"));
        EXPECT_FALSE(Fv->isEnabled());
        EXPECT_TRUE(mw->isEnabled());
        EXPECT_EQ(Fv->Result->text(), QStringLiteral("7"));
        EXPECT_EQ(engine::XValue, 123.0L) << "a refused X leaves XValue alone";

        // Dismissing the message enables Fv again, which the next round's click depends on.
        QTest::mouseClick(db1->Button1, Qt::LeftButton);
        EXPECT_FALSE(db1->isVisible());
        EXPECT_TRUE(Fv->isEnabled());
        EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == Fv->Xv; }));
    }
}

TEST_F(ValueWindowTest, AnEmptyFunctionBringsItsOwnMessageAfterTheXMessage) {
    Compute("abc", QStringLiteral("x"));
    ASSERT_EQ(db1->Label1->text(), QStringLiteral("X reikšmė turi būti skaičius"));
    db1->close();  // answered by the window system this time
    ASSERT_TRUE(Fv->isEnabled());

    // X is valid this time, so only the empty function can bring db1 up, and its label must have
    // been rewritten since the first message.
    Compute("2", QString());

    EXPECT_TRUE(db1->isVisible());
    EXPECT_EQ(db1->Label1->text(), QStringLiteral("Funkcijos laukelis tuščias!!!"));
    EXPECT_FALSE(Fv->isEnabled());
    EXPECT_TRUE(mw->isEnabled());
    QTest::mouseClick(db1->Button1, Qt::LeftButton);
    EXPECT_TRUE(Fv->isEnabled());
    EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == Fv->Xv; }));
}

TEST_F(ValueWindowTest, ASpaceIsAFunctionTextSoTheEngineJudgesIt) {
    ComputeEarlierValue();
    Compute("2", QStringLiteral(" "));
    EXPECT_FALSE(db1->isVisible());
    EXPECT_TRUE(DialogBox->isVisible());
}

TEST_F(ValueWindowTest, ASyntaxErrorMakesTheMainWindowWaitOnTheSyntaxWindow) {
    ComputeEarlierValue();
    // The last text has as many opening as closing brackets, so counting them would not reveal the
    // error; their order has to be read.
    for (const char* function : {"foo(x)", "x+(", "2*#", "sin", "x)+(1"}) {
        SCOPED_TRACE(function);
        Compute("2", QString::fromLatin1(function));

        EXPECT_TRUE(DialogBox->isVisible());
        EXPECT_FALSE(mw->isEnabled());
        EXPECT_TRUE(Fv->isEnabled());
        EXPECT_FALSE(db1->isVisible());
        EXPECT_EQ(Fv->Result->text(), QStringLiteral("7"));

        // The next round checks that mw becomes disabled, which tells something only if this round
        // leaves it enabled.
        DialogBox->Button1Click();
        EXPECT_TRUE(mw->isEnabled());
    }
}

TEST_F(ValueWindowTest, NoValueAtXEmptiesTheResult) {
    // At -1 these ask for the root and the logarithm of a negative number and for 1/0. Unlike a
    // syntax error, which keeps the earlier 7, a missing value empties Result and opens no window.
    for (const char* function : {"sqrt(x)", "ln(x)", "1/(x+1)"}) {
        SCOPED_TRACE(function);
        ComputeEarlierValue();
        Compute("-1", QString::fromLatin1(function));
        EXPECT_TRUE(Fv->Result->text().isEmpty());
        EXPECT_TRUE(Fv->isEnabled());
        EXPECT_TRUE(mw->isEnabled());
        EXPECT_FALSE(db1->isVisible());
        EXPECT_FALSE(DialogBox->isVisible());
    }
}

TEST_F(ValueWindowTest, APlatformErrorIsReportedWithItsTextAndChangesNothing) {
    ComputeEarlierValue();
    // e to the 20000 is about 10 to the 8686, above the long double limit near 1.19E4932, so the
    // computation overflows.
    Compute("20000", QStringLiteral("exp(x)"));
    ASSERT_EQ(platformErrors.size(), 1u);
    EXPECT_EQ(platformErrors[0], QStringLiteral("Floating point overflow"));
    EXPECT_EQ(Fv->Result->text(), QStringLiteral("7"));
    EXPECT_TRUE(Fv->isEnabled());
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_FALSE(db1->isVisible());
    EXPECT_FALSE(DialogBox->isVisible());

    // The window goes on working afterwards.
    Compute("3", QStringLiteral("x*2"));
    EXPECT_EQ(Fv->Result->text(), QStringLiteral("6"));
}

}  // namespace

namespace {

class ValueWindowCopyTest : public ValueWindowTest {};

TEST_F(ValueWindowCopyTest, TheResultCanBeSelectedWithTheMouseAndCopied) {
    Compute("1234567890123456", QStringLiteral("x"));
    const QString shown = Fv->Result->text();
    ASSERT_EQ(shown, Shown("1.23456789012346E15"));
    QGuiApplication::clipboard()->clear();

    // A drag from the left end to beyond the right edge selects everything shown.
    QLabel* result = Fv->Result;
    QTest::mousePress(result, Qt::LeftButton, {}, QPoint(0, 6));
    // Built by hand with the left button given as held, since a move without it is no drag. The
    // label is 161 wide, so the drag ends at x = 181.
    QMouseEvent move(QEvent::MouseMove, QPointF(result->width() + 20, 6),
                     result->mapToGlobal(QPointF(result->width() + 20, 6)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(result, &move);
    QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() + 20, 6));
    EXPECT_EQ(result->selectedText(), shown);
    ASSERT_TRUE(Eventually([&] { return result->hasFocus(); }));
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
}

TEST_F(ValueWindowCopyTest, SelectAllAndCopyTakeTheWholeValueWithTheKeyboard) {
    // One of the longest values the format gives; the box keeps its size for it.
    Compute("1", QStringLiteral("-x/3/1e4000"));
    const QString shown = Fv->Result->text();
    // At X = 1 this is -1/3 divided by 1e4000: 23 characters with the sign and the exponent.
    ASSERT_EQ(shown, Shown("-3.33333333333333E-4001"));
    EXPECT_EQ(Fv->Result->geometry(), QRect(32, 40, 161, 13));
    EXPECT_FALSE(Fv->Result->wordWrap());
    QGuiApplication::clipboard()->clear();

    QTest::mouseClick(Fv->Result, Qt::LeftButton, {}, QPoint(2, 6));
    ASSERT_TRUE(Eventually([] { return Fv->Result->hasFocus(); }));
    QTest::keyClick(Fv->Result, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Fv->Result, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
}

TEST_F(ValueWindowCopyTest, TabStillGoesOnlyBetweenTheXBoxAndTheButton) {
    Compute("2", QStringLiteral("x^2"));
    EXPECT_EQ(Fv->Xv->nextInFocusChain(), Fv->Button1);
    Fv->Xv->setFocus();
    ASSERT_TRUE(Eventually([] { return Fv->Xv->hasFocus(); }));
    // The casts give the braced list one element type, which it needs. From the X box the first
    // Tab must reach the button and the second must come back, passing over Result although a
    // click can focus it.
    for (QWidget* expected : {static_cast<QWidget*>(Fv->Button1), static_cast<QWidget*>(Fv->Xv)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(Eventually([expected] { return expected->hasFocus(); }))
            << QApplication::focusWidget()->objectName().toStdString();
    }
}

}  // namespace
