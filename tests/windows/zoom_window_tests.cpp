/*
 * Checks how the zoom window turns a text or a scroll bar position into plotaris::Scale, and when
 * it lets the main window go on. Typing moves the bar and, if the text is acceptable, sets Scale
 * at once; moving the bar writes its position into the text box. The main window stays disabled
 * until Enter accepts the text or the window is closed, and then redraws. A close with a refused
 * text brings back the last accepted scale. Scale, RedrawOnActivate and the windows are globals,
 * so some tests reset them by hand between steps.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

#include "tests/support/program_fixture.h"
#include "windows/rules/integer_reading.h"

namespace {

class ZoomWindowTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        zw->show();
    }

    // Replaces the text key by key, as a user would.
    static void Type(const QString& text) {
        // Typing goes through intermediate texts: 300 passes 3 and 30 first, and each acceptable
        // one reaches Scale. Tests that must avoid such steps use setText instead.
        zw->xr->clear();
        QTest::keyClicks(zw->xr, text);
    }
    static void Enter() { QTest::keyClick(zw->xr, Qt::Key_Return); }

    static QString XmaxText() { return mw->Xmax->currentMessage(); }
};

TEST_F(ZoomWindowTest, StartsFromTheMainWindowsScale) {
    EXPECT_EQ(zw->xr->text(), QStringLiteral("200"));
    EXPECT_EQ(zw->Sb->value(), 200);
    EXPECT_EQ(zw->windowTitle(), QStringLiteral("Didinimas"));
    EXPECT_EQ(zw->pos(), QPoint(301, 160));
    const Qt::WindowFlags flags = zw->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    // The client area just holds the text box and the bar under it.
    EXPECT_EQ(zw->size(), QSize(121, 36));
    EXPECT_EQ(zw->xr->geometry(), QRect(0, 0, 121, 20));
    EXPECT_EQ(zw->Sb->geometry(), QRect(0, 24, 121, 12));
    EXPECT_EQ(zw->Sb->minimum(), 1);
    // The bar reaches far beyond 65535, the most Scale can hold, so a position may be valid for
    // the bar and still be refused as a scale.
    EXPECT_EQ(zw->Sb->maximum(), 1999999999);
}

TEST_F(ZoomWindowTest, ShowingItDisablesTheMainWindow) {
    EXPECT_FALSE(mw->isEnabled());
}

TEST_F(ZoomWindowTest, TheTextBoxTakesABoundedTextAndCutsALongerPaste) {
    // A megabyte pasted with the keyboard: the box keeps the bound's worth of it.
    zw->xr->clear();
    QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    QTest::keyClick(zw->xr, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(zw->xr->text(), QString(plotaris::kZoomTextLimit, QLatin1Char('7')));

    // At the bound, leading blanks and zeros still give a value Enter takes; the box takes no
    // more.
    for (const QString& text :
         {QString(plotaris::kZoomTextLimit - 3, QLatin1Char(' ')) + QStringLiteral("300"),
          QString(plotaris::kZoomTextLimit - 5, QLatin1Char('0')) + QStringLiteral("00300"),
          QStringLiteral("   $") + QString(plotaris::kZoomTextLimit - 7, QLatin1Char('0')) +
              QStringLiteral("12C")}) {
        // Each of the three texts is exactly kZoomTextLimit long; the last, for example, has 4
        // characters, limit - 7 zeros and 3 digits. The dollar sign marks a hexadecimal number,
        // and 12C is 256 + 32 + 12 = 300.
        SCOPED_TRACE(text.toStdString());
        zw->show();
        zw->xr->setText(text);
        zw->xr->setCursorPosition(0);
        QTest::keyClicks(zw->xr, QStringLiteral("1"));
        EXPECT_EQ(zw->xr->text(), text);
        Enter();
        EXPECT_TRUE(errorBoxes.empty());
        EXPECT_FALSE(zw->isVisible());
        EXPECT_EQ(plotaris::Scale, 300);
    }
}

struct AcceptedCase {
    const char* text;
    std::uint16_t scale;
    const char* xmax;  // the main window's x extent at that scale
};

// The x extent in each row is 200 divided by the scale, so 300 gives 0.666666666666667 and the
// largest scale, 65535, gives 0.00305180437933928.
const AcceptedCase kAccepted[] = {
    {"300", 300, "X (max)=0.666666666666667"},
    {" 300", 300, "X (max)=0.666666666666667"},
    {"+300", 300, "X (max)=0.666666666666667"},
    {"$12C", 300, "X (max)=0.666666666666667"},
    {"1", 1, "X (max)=200"},
    {"65535", 65535, "X (max)=0.00305180437933928"},
};

TEST_F(ZoomWindowTest, EnterAcceptsANaturalNumberAndTheMainWindowRedrawsWithIt) {
    for (const AcceptedCase& c : kAccepted) {
        SCOPED_TRACE(c.text);
        // Each round goes back to scale 200, where the extent reads 1, so the extent checked below
        // has to come from a redraw at the new scale.
        plotaris::Scale = 200;
        plotaris::RedrawOnActivate = false;
        mw->DrawAxes();
        mw->setEnabled(false);
        zw->show();
        Type(QString::fromLatin1(c.text));
        Enter();

        EXPECT_TRUE(errorBoxes.empty());
        EXPECT_EQ(plotaris::Scale, c.scale);
        EXPECT_FALSE(zw->isVisible());
        EXPECT_TRUE(mw->isEnabled());
        EXPECT_TRUE(plotaris::RedrawOnActivate);
        EXPECT_EQ(XmaxText(), Shown(c.xmax));
        EXPECT_TRUE(Eventually([] { return mw->isActiveWindow(); }));
    }
}

TEST_F(ZoomWindowTest, EnterGivesTheFocusBackToTheMainWindowsBox) {
    Type(QStringLiteral("300"));
    Enter();
    EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == mw->fnc; }));
}

// Texts Enter refuses; they are pasted so that no acceptable text comes before them.
const char* const kRefused[] = {
    "",   "0",     "abc",   "1.5",    "12a",       "300 ",
    "-5", "65536", "70000", "131072", "$FFFFFFFF", "2147483648",
};

// The range has to be judged before the number is cut to 16 bits: 70000 would turn into 4464 and
// $FFFFFFFF into 65535, both of which would pass, while 65536 and 131072 would turn into 0.
TEST_F(ZoomWindowTest, EnterRefusesEverythingElseWithTheMessageAndKeepsWaiting) {
    for (const char* text : kRefused) {
        SCOPED_TRACE(text);
        errorBoxes.clear();
        zw->xr->setText(QString::fromLatin1(text));
        Enter();

        ASSERT_EQ(errorBoxes.size(), 1u);
        EXPECT_EQ(errorBoxes[0].first, QStringLiteral("Klaida"));
        EXPECT_EQ(errorBoxes[0].second, QStringLiteral("Reikšmė gali būti tik natūrinis skaičius"));
        EXPECT_TRUE(zw->isVisible());
        EXPECT_FALSE(mw->isEnabled());
        EXPECT_FALSE(plotaris::RedrawOnActivate);
        EXPECT_EQ(zw->xr->text(), QString::fromLatin1(text));
        // The main window divides by Scale; it never sees a value Enter refuses.
        EXPECT_EQ(plotaris::Scale, 200);
        EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == zw->xr; }));
    }
}

TEST_F(ZoomWindowTest, OnlyEnterIsAnAnswer) {
    Type(QStringLiteral("300"));
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(zw->xr, key);
    EXPECT_TRUE(zw->isVisible());
    EXPECT_FALSE(mw->isEnabled());
    QTest::keyClick(zw->xr, Qt::Key_Enter);  // the keypad's Enter
    EXPECT_FALSE(zw->isVisible());
    EXPECT_EQ(plotaris::Scale, 300);
}

struct FollowCase {
    const char* text;
    int bar;
};

// The bar shows what a 16-bit store makes of the text, and never goes below 1.
const FollowCase kFollow[] = {
    {"12a", 12}, {"", 1}, {"0", 1}, {"abc", 1}, {"-5", 65531}, {"70000", 4464}, {"$12C", 300},
};

// In 16 bits -5 becomes 65536 - 5 = 65531 and 70000 becomes 70000 - 65536 = 4464, while a reading
// of 0 is raised to 1. The bar thus follows even texts that Enter refuses.
TEST_F(ZoomWindowTest, TheScrollBarFollowsTheTextAsItIsTyped) {
    for (const FollowCase& c : kFollow) {
        SCOPED_TRACE(c.text);
        Type(QString::fromLatin1(c.text));
        EXPECT_EQ(zw->Sb->value(), c.bar);
    }
}

TEST_F(ZoomWindowTest, AcceptableTextsReachScaleAsTheyAreTyped) {
    Type(QStringLiteral("42"));
    EXPECT_EQ(plotaris::Scale, 42);
    Type(QStringLiteral("42x"));
    EXPECT_EQ(plotaris::Scale, 42) << "a refused text must not reach Scale";
}

struct ScrollCase {
    QAbstractSlider::SliderAction action;
    const char* text;
};

// One after another, starting at 200.
const ScrollCase kScrolls[] = {
    {QAbstractSlider::SliderSingleStepAdd, "201"},
    {QAbstractSlider::SliderPageStepAdd, "203"},
    {QAbstractSlider::SliderSingleStepSub, "202"},
    {QAbstractSlider::SliderPageStepSub, "200"},
    {QAbstractSlider::SliderToMinimum, "1"},
    {QAbstractSlider::SliderSingleStepSub, "1"},
    {QAbstractSlider::SliderToMaximum, "1999999999"},
    {QAbstractSlider::SliderSingleStepAdd, "1999999999"},
    {QAbstractSlider::SliderPageStepSub, "1999999997"},
};

TEST_F(ZoomWindowTest, ScrollActionsWriteTheirPositionIntoTheTextBox) {
    zw->Sb->setFocus();
    for (const ScrollCase& c : kScrolls) {
        SCOPED_TRACE(c.text);
        // The expected texts come from a single step of 1 and a page step of 2. The ends hold: a
        // step down from 1 stays at 1, and a step up from 1999999999 stays there.
        zw->Sb->triggerAction(c.action);
        EXPECT_EQ(zw->xr->text(), QString::fromLatin1(c.text));
        // The action's own position, not what the 16-bit store made of it.
        EXPECT_EQ(zw->Sb->value(), QString::fromLatin1(c.text).toInt());
        EXPECT_TRUE(Eventually([] { return QApplication::focusWidget() == zw->xr; }));
    }
}

struct SbKeyCase {
    const char* name;
    std::function<void()> act;
    const char* text;
};

// The arrow buttons, at the scroll bar's ends, beside the keys.
void ClickEnd(bool right) {
    const QPoint at(right ? zw->Sb->width() - 3 : 2, zw->Sb->height() / 2);
    QTest::mouseClick(zw->Sb, Qt::LeftButton, Qt::NoModifier, at);
}

void Key(Qt::Key key) {
    zw->Sb->setFocus(Qt::TabFocusReason);
    QTest::keyClick(zw->Sb, key);
}

// The actions are functions because zw does not exist yet when this table is initialised; each one
// looks it up when it runs.
const SbKeyCase kSbKeys[] = {
    {"right arrow button", [] { ClickEnd(true); }, "201"},
    {"left arrow button", [] { ClickEnd(false); }, "199"},
    {"Right", [] { Key(Qt::Key_Right); }, "201"},
    {"Left", [] { Key(Qt::Key_Left); }, "199"},
    {"Page Down", [] { Key(Qt::Key_PageDown); }, "202"},
    {"Page Up", [] { Key(Qt::Key_PageUp); }, "198"},
    {"Home", [] { Key(Qt::Key_Home); }, "1"},
    {"End", [] { Key(Qt::Key_End); }, "1999999999"},
};

TEST_F(ZoomWindowTest, TheScrollBarsKeysStepAsItsArrowButtonsDo) {
    for (const SbKeyCase& c : kSbKeys) {
        SCOPED_TRACE(c.name);
        // Every row starts from 200, unlike those of kScrolls, which build on each other. The bar
        // gets there by following the text.
        zw->xr->setText(QStringLiteral("200"));
        ASSERT_EQ(zw->Sb->value(), 200);
        c.act();
        EXPECT_EQ(zw->xr->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(zw->Sb->value(), QString::fromLatin1(c.text).toInt());
    }
}

TEST_F(ZoomWindowTest, AStepSetsScaleAndEnterAppliesIt) {
    zw->Sb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(plotaris::Scale, 201);
    Enter();
    EXPECT_FALSE(zw->isVisible());
    EXPECT_EQ(plotaris::Scale, 201);
}

TEST_F(ZoomWindowTest, DraggingTheThumbWritesEachPositionAndKeepsIt) {
    // While the slider is marked as down, setSliderPosition acts as a drag of the thumb.
    zw->Sb->setSliderDown(true);
    zw->Sb->setSliderPosition(5000);
    EXPECT_EQ(zw->xr->text(), QStringLiteral("5000"));
    zw->Sb->setSliderPosition(70000);
    EXPECT_EQ(zw->xr->text(), QStringLiteral("70000"));
    zw->Sb->setSliderDown(false);
    EXPECT_EQ(zw->Sb->value(), 70000);
    EXPECT_EQ(zw->xr->text(), QStringLiteral("70000"));
    // 70000 was refused as a scale rather than stored as 4464, so the last acceptable position,
    // 5000, stands.
    EXPECT_EQ(plotaris::Scale, 5000);
    Enter();
    EXPECT_EQ(errorBoxes.size(), 1u) << "70000 is above what Scale holds";
}

TEST_F(ZoomWindowTest, ACloseWithARefusedTextBringsBackTheLastAcceptedScale) {
    Type(QStringLiteral("300"));
    Enter();
    plotaris::RedrawOnActivate = false;
    mw->DrawAxes();  // as if nothing had been redrawn since
    zw->show();
    Type(QStringLiteral("5a"));  // passes 5 on the way
    Enter();
    ASSERT_EQ(errorBoxes.size(), 1u);

    zw->close();

    // Typing 5a had left Scale at 5, for which the extent would be 200 / 5 = 40. The close has to
    // undo that and have the main window drawn at 300.
    EXPECT_EQ(plotaris::Scale, 300);
    EXPECT_FALSE(zw->isVisible());
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_TRUE(plotaris::RedrawOnActivate);
    EXPECT_EQ(XmaxText(), Shown("X (max)=0.666666666666667"));
    EXPECT_EQ(zw->xr->text(), QStringLiteral("5a")) << "the window keeps its text";

    zw->show();
    EXPECT_FALSE(mw->isEnabled());
    EXPECT_EQ(zw->xr->text(), QStringLiteral("5a")) << "showing does not refresh the text";
}

TEST_F(ZoomWindowTest, ACloseWithAnAcceptableTextKeepsIt) {
    Type(QStringLiteral("400"));
    // No Enter is needed: the close itself accepts 400, and the extent becomes 200 / 400 = 0.5.
    zw->close();
    EXPECT_EQ(plotaris::Scale, 400);
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_EQ(XmaxText(), Shown("X (max)=0.5"));
    // And 400 is what a later refused close brings back.
    zw->show();
    Type(QString());
    zw->close();
    EXPECT_EQ(plotaris::Scale, 400);
}

TEST_F(ZoomWindowTest, ClosingAHiddenZoomWindowLeavesTheMainWindowAlone) {
    zw->hide();
    // Disabled after the hide, so the check concerns the close alone: a window no longer shown
    // must not hand the main window back.
    mw->setEnabled(false);  // the colour window, say, waits on it
    zw->close();
    EXPECT_FALSE(mw->isEnabled());
    EXPECT_FALSE(plotaris::RedrawOnActivate);
}

// The value window stays usable while the zoom window is shown, and the syntax error window it
// shows gives the main window back and redraws it: Scale must be usable then.
TEST_F(ZoomWindowTest, TheMainWindowRedrawingWhileTheZoomWindowWaitsNeverSeesABadScale) {
    plotaris::RedrawOnActivate = true;  // the zoom window has been used before
    Type(QString());
    Fv->show();
    Fv->Xv->setText(QStringLiteral("1"));
    mw->fnc->setText(QStringLiteral("x+("));
    Fv->ComputeValue();
    ASSERT_TRUE(DialogBox->isVisible());
    // This lets mw redraw while zw is still open with an empty text; a scale of 0 taken from that
    // text would be the divisor here.
    DialogBox->Button1Click();

    EXPECT_EQ(plotaris::Scale, 200);
    EXPECT_EQ(XmaxText(), Shown("X (max)=1"));
}

}  // namespace
