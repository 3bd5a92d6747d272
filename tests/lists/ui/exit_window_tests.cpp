/*
 * Drives the window that asks about saving the function list before the program ends. SetUp puts
 * two functions in the list, replaces the save dialog with a lambda that counts its calls and
 * returns saveAnswer, and opens the window. A test then clicks a button and looks at the main
 * window: hidden stands for a program that has ended, visible for one that goes on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "resources/pictures.h"
#include "tests/support/program_fixture.h"

namespace {

class ExitWindowTest : public ProgramTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the lines below need mw and Exit_W.
        ProgramTest::SetUp();
        questions::SaveFileName = [this](QWidget*, const QString&, const QString&) {
            ++saveDialogs;
            return saveAnswer;
        };
        mw->AppendFunction("sin(x)");
        mw->AppendFunction("x^2");
        Exit_W->ShowAndFocus();
        // A window becomes active some time after the request, and the focus checks need it
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Exit_W));
    }

    QString saveAnswer;
    int saveDialogs = 0;
};

TEST_F(ExitWindowTest, Layout) {
    EXPECT_EQ(Exit_W->windowTitle(), QStringLiteral("Plotaris"));
    EXPECT_EQ(Exit_W->size(), QSize(355, 138));
    // Equal bounds mean that the window cannot be resized.
    EXPECT_EQ(Exit_W->minimumSize(), Exit_W->maximumSize());
    const Qt::WindowFlags flags = Exit_W->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Exit_W->pos(), QPoint(257, 268));

    EXPECT_EQ(Exit_W->Image1->geometry(), QRect(8, 32, 36, 37));
    // Both sides are brought to one pixel format, so the comparison does not depend on how each
    // image is stored.
    EXPECT_EQ(Exit_W->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              pictures::QuestionMark().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(Exit_W->Label1->text(), QStringLiteral(" Ar norite išsaugoti funkcijų sąrašą?"));
    EXPECT_EQ(Exit_W->Label1->pos(), QPoint(48, 40));
    EXPECT_TRUE(Exit_W->Label1->font().bold());
    EXPECT_EQ(Exit_W->Label1->font().pixelSize(), 19);
    EXPECT_EQ(Exit_W->Label1->font().family(), QStringLiteral("Times New Roman"));

    struct Expected {
        QPushButton* button;
        QString text;
        int left;
    };
    // The number is the left edge; the top and the size are the same for all three.
    const std::vector<Expected> buttons = {
        {Exit_W->Button1, QStringLiteral("Taip"), 16},
        {Exit_W->Button2, QStringLiteral("Ne"), 136},
        {Exit_W->Button3, QStringLiteral("Atsisakyti"), 264},
    };
    for (const Expected& b : buttons) {
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_EQ(b.button->geometry(), QRect(b.left, 96, 75, 25));
        // The focused button takes Enter; no other does.
        if (!b.button->hasFocus()) {
            EXPECT_FALSE(b.button->isDefault()) << b.text.toStdString();
        }
    }
    EXPECT_EQ(Exit_W->Button1->nextInFocusChain(), Exit_W->Button2);
    EXPECT_EQ(Exit_W->Button2->nextInFocusChain(), Exit_W->Button3);
    EXPECT_TRUE(Exit_W->isAncestorOf(QApplication::focusWidget()));
    // The main window stays usable behind it.
    EXPECT_TRUE(mw->isEnabled());
}

TEST_F(ExitWindowTest, TaipWithTheSaveCancelledStillEnds) {
    // saveAnswer is unset, which stands for a cancelled dialog; the count of one shows that the
    // dialog did open.
    QTest::mouseClick(Exit_W->Button1, Qt::LeftButton);
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_FALSE(mw->isVisible());
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(ExitWindowTest, TaipSavesTheListThenEnds) {
    saveAnswer = Path(QStringLiteral("list.fs"));
    QTest::mouseClick(Exit_W->Button1, Qt::LeftButton);
    EXPECT_EQ(ReadBytes(saveAnswer), QByteArray("sin(x)\r\nx^2\r\nPlotaris: function list\r\n"));
    EXPECT_FALSE(mw->isVisible());
}

TEST_F(ExitWindowTest, TaipWithAFailedSaveKeepsTheProgramRunning) {
    // The folder does not exist, so the save fails. Both windows then have to stay, with the list
    // still there to be saved elsewhere.
    saveAnswer = Path(QStringLiteral("missing/list.fs"));
    QTest::mouseClick(Exit_W->Button1, Qt::LeftButton);
    EXPECT_EQ(platformErrors.size(), 1u);
    EXPECT_TRUE(mw->isVisible());
    EXPECT_TRUE(Exit_W->isVisible());
    EXPECT_EQ(mw->FunctionCount(), 2);
}

TEST_F(ExitWindowTest, NeEndsWithoutSaving) {
    QTest::mouseClick(Exit_W->Button2, Qt::LeftButton);
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_FALSE(mw->isVisible());
}

TEST_F(ExitWindowTest, AtsisakytiAndTheCloseBoxOnlyHideIt) {
    Plot("sin(x)");
    // Taken after the plot, so a canvas cleared on cancelling would show.
    const QImage picture = mw->Canvas().Image().copy();

    QTest::mouseClick(Exit_W->Button3, Qt::LeftButton);
    EXPECT_FALSE(Exit_W->isVisible());
    EXPECT_TRUE(mw->isVisible());
    EXPECT_EQ(mw->FunctionCount(), 2);
    EXPECT_EQ(mw->Canvas().Image(), picture);

    Exit_W->ShowAndFocus();
    // Without this check the close below could pass on a window that never came back.
    ASSERT_TRUE(Exit_W->isVisible());
    EXPECT_TRUE(Exit_W->close());
    EXPECT_FALSE(Exit_W->isVisible());
    EXPECT_TRUE(mw->isVisible());
    // Covers both ways of leaving: neither may open the save dialog.
    EXPECT_EQ(saveDialogs, 0);
}

TEST_F(ExitWindowTest, ShowingItAgainGivesItTheFocusAgain) {
    // Takes the focus away while the question window stays open, so the call below meets a window
    // that is already visible.
    mw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    ASSERT_TRUE(Exit_W->isVisible());

    Exit_W->ShowAndFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Exit_W));
    EXPECT_TRUE(Exit_W->isVisible());
    EXPECT_TRUE(Exit_W->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace
