/*
 * Checks the two help windows by their rendered pixels, their label geometry and their behaviour
 * when closed and reopened. The table test compares a grab of the window with the source picture
 * pixel by pixel, while the usage help is checked through its labels, found by object name. The
 * tests work on the program's own window objects, so those that recolour the syntax help set it
 * back to green at the end.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <memory>

#include "resources/pictures.h"
#include "tests/support/program_fixture.h"

namespace {

using HelpWindowsTest = ProgramTest;

// Red sits in the low byte and blue in the third, the reverse of QRgb: 0x0000FF becomes rgb(255,
// 0, 0) and 0x800000 becomes rgb(0, 0, 128).
QRgb Rgb(plotaris::Colour c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// How many pixels of each kind were compared. Callers demand a minimum, since an empty or fully
// transparent picture would otherwise pass without a single mismatch.
struct Coverage {
    int background = 0;
    int ink = 0;
};

// Compares the help window's table, as shown, with the picture: where the picture is clear the
// window's colour must show, where it is solid black the table must be black.
Coverage CheckTableOn(QWidget* window, QRgb colour) {
    // grab() renders the window even when it is hidden, so callers need not show it first.
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage table = pictures::SyntaxTable();
    // The table starts 24 pixels down the window, and its first 4 picture columns are cut off:
    // window pixel (0, 24) shows picture pixel (4, 0).
    constexpr int kTop = 24;
    constexpr int kCut = 4;
    Coverage coverage;
    // Stops at whichever ends first, the picture or the window, so no row outside the grab is
    // read.
    for (int y = 0; y < table.height() && kTop + y < shown.height(); ++y) {
        for (int x = 0; x < 301; ++x) {
            const QRgb source = table.pixel(x + kCut, y);
            const QRgb seen = shown.pixel(x, kTop + y) | 0xFF000000;
            // Pixels with an alpha from 1 to 254 fall through both branches, because their blended
            // colour is neither the window's nor black.
            if (qAlpha(source) == 0) {
                ++coverage.background;
                if (seen != colour) {
                    ADD_FAILURE() << "clear table pixel " << x << "," << y << " shows " << std::hex
                                  << seen << " instead of " << colour;
                    // ADD_FAILURE does not stop the function; returning here reports one mismatch
                    // instead of thousands.
                    return coverage;
                }
            } else if (qAlpha(source) == 255) {
                ++coverage.ink;
                if (seen != qRgb(0, 0, 0)) {
                    ADD_FAILURE() << "ink pixel " << x << "," << y << " shows " << std::hex << seen;
                    return coverage;
                }
            }
        }
    }
    return coverage;
}

TEST_F(HelpWindowsTest, TheSyntaxTableShowsTheWindowsColourWhateverItIs) {
    {
        std::unique_ptr<Texps_h> fresh(new Texps_h);
        // Drawn when first shown or grabbed, not when made at start-up.
        EXPECT_TRUE(fresh->Table->pixmap().isNull());
        // No colour has been set on this window, so green is the one it is made with.
        const Coverage coverage = CheckTableOn(fresh.get(), qRgb(0, 128, 0));
        // 301 * 421 / 2 is 63360, so more than half of the table's area must be clear background.
        EXPECT_GT(coverage.background, 301 * 421 / 2);
        EXPECT_GT(coverage.ink, 1000);
    }
    // In Rgb()'s byte order these are red, yellow, dark blue and white.
    for (plotaris::Colour colour : {0x0000FFu, 0x00FFFFu, 0x800000u, 0xFFFFFFu}) {
        SCOPED_TRACE(colour);
        exps_h->SetColour(colour);
        const Coverage coverage = CheckTableOn(exps_h, Rgb(colour));
        EXPECT_GT(coverage.background, 301 * 421 / 2);
        EXPECT_GT(coverage.ink, 1000);
    }
    exps_h->SetColour(0x008000);
}

TEST_F(HelpWindowsTest, TheUsageHelpStaysGreenAndCarriesTheIcon) {
    // Recolours the other help window first, so that a colour shared between the two would show up
    // below.
    exps_h->SetColour(0x0000FF);
    const QImage shown = using_h->grab().toImage();
    // Below the last line, right of the bullets: nothing but the window's colour.
    EXPECT_EQ(shown.pixel(200, 370) | 0xFF000000, qRgb(0, 128, 0));
    // The bullets begin at x = 8, so column 2 is bare background.
    EXPECT_EQ(shown.pixel(2, 200) | 0xFF000000, qRgb(0, 128, 0));
    exps_h->SetColour(0x008000);

    const QImage icon =
        using_h->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // QImage equality takes in size and pixels; both sides are converted to one format so that
    // only the content decides.
    EXPECT_EQ(icon, pictures::AppIcon().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(HelpWindowsTest, TheCloseBoxHidesAndTheWindowComesBackWhereItWasLeft) {
    for (QWidget* window : {static_cast<QWidget*>(exps_h), static_cast<QWidget*>(using_h)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->move(100, 120);
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(window->isVisible());
        // With this attribute set, close() would delete the window and the show() below would use
        // a dangling pointer.
        EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
        window->show();
        EXPECT_EQ(window->pos(), QPoint(100, 120));
        window->hide();
    }
}

TEST_F(HelpWindowsTest, BothHelpWindowsOpenTogetherAndDisableNothing) {
    exps_h->show();
    using_h->show();
    EXPECT_TRUE(exps_h->isVisible());
    EXPECT_TRUE(using_h->isVisible());
    // Neither window is modal, unlike the colour window, which disables the main window while it
    // is up.
    EXPECT_TRUE(mw->isEnabled());
    exps_h->close();
    using_h->close();
    EXPECT_TRUE(mw->isEnabled());
}

// --- The usage help's lines --------------------------------------------------------------------

constexpr int kTops[12] = {16, 48, 80, 96, 128, 155, 184, 216, 248, 280, 304, 344};

// Takes an index from 0, while the object names count from 1: Line(0) finds "h1". The result is
// null if there is no such label, so callers assert before using it.
QLabel* Line(int i) {
    return using_h->findChild<QLabel*>(QStringLiteral("h%1").arg(i + 1));
}

TEST_F(HelpWindowsTest, EachLineHasItsBulletAndFitsItsBoxWithoutTouchingTheNext) {
    const QList<QLabel*> labels = using_h->findChildren<QLabel*>();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        QLabel* line = Line(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->pos(), QPoint(24, kTops[i]));
        EXPECT_TRUE(line->wordWrap());
        EXPECT_LE(line->height(), 33);
        // The height the wrapped text needs at this width must not exceed the height the label
        // has.
        EXPECT_LE(line->heightForWidth(line->width()), line->height()) << "text cut off";
        EXPECT_LE(line->geometry().right(), using_h->width() - 1);
        if (i + 1 < 12) {
            // bottom() is the last row inside the label. For the line at 128 with the next at 155,
            // this allows a height of 27 at most, tighter than the general limit of 33.
            EXPECT_LT(line->geometry().bottom(), kTops[i + 1]);
        }

        int bullets = 0;
        for (QLabel* label : labels) {
            if (label->pixmap().isNull()) continue;
            // A bullet may sit up to 3 pixels below the top of its line. The closest lines are 16
            // apart, so a neighbour's bullet is never counted.
            if (label->x() == 8 && label->y() >= kTops[i] && label->y() < kTops[i] + 4) {
                ++bullets;
                EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                          pictures::CheckMark().convertToFormat(QImage::Format_ARGB32));
            }
        }
        EXPECT_EQ(bullets, 1);
    }
}

TEST_F(HelpWindowsTest, TextsKeepTheirBlanksAndQuotationMarks) {
    struct Case {
        int line;
        QString text;
    };
    const Case cases[] = {
        {1, QStringLiteral("aktyvuoti viršutinį meniu paspauskite klavišą F10 (vaikčioti po "
                           "viršutinį meniu galite klavišais rodyklėmis). ")},
        {2, QStringLiteral("nubrėžti grafiką, įvedę funkciją laukelyje \"F(x)=\", paspauskite "
                           "klavišą ENTER, arba viršutiniame meniu - BRĖŽTI.")},
        {7, QStringLiteral("išsaugoti funkcjų sąrašą, viršutiniame meniu spauskite KITA -> "
                           "IŠSAUGOTI FUNKCIJŲ SĄRAŠĄ ")},
        {8, QStringLiteral("užkrauti funkcijų sąrašą, viršutiniame meniu spaukite KITA -> "
                           "UŽKRAUTI FUNKCIJŲ SĄRAŠĄ ")},
        {9, QStringLiteral("ištrinti funkciją iš sąrašo, viršutiniame meniu spauskite KITA -> "
                           "IŠTRINTI FUNKCIJĄ IŠ SĄRAŠO, arba klaviatūroje - klavišą \"T\"  ")},
        {10, QStringLiteral("pasirinkti fono spalvą, viršutiniame meniu spauskite  KITA -> FONO "
                            "SPALVA")},
        {12, QStringLiteral("išjungti programą, viršutiniame meniu paspauskite BAIGTI.")},
    };
    // The texts contain doubled and trailing blanks, so they are compared exactly, with no
    // trimming.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NE(Line(c.line - 1), nullptr);
        EXPECT_EQ(Line(c.line - 1)->text(), c.text);
    }
    auto* norint = using_h->findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(norint, nullptr);
    EXPECT_EQ(norint->text(), QStringLiteral("Norint:"));
    EXPECT_EQ(norint->pos(), QPoint(8, 0));
    EXPECT_EQ(exps_h->Label1->text(), QStringLiteral("Kai kurių matematinių išraiškų užrašymas:"));
    EXPECT_EQ(exps_h->Label1->pos(), QPoint(48, 8));
    // The same top and width that CheckTableOn() assumes; moving the table means changing both.
    EXPECT_EQ(exps_h->Table->geometry(), QRect(0, 24, 301, 421));
}

}  // namespace
