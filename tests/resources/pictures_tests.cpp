/*
 * Checks the built-in pictures by sampling or counting their pixels. The error sign and the
 * question mark are first painted on a grey ground by OnGrey, so that the tests see blended
 * colours; the check mark, the icon and the syntax table are read directly, with alpha telling ink
 * from clear ground. Sizes are asserted first because the sampled coordinates depend on them.
 * Lower bounds on the counted pixels keep an empty picture from passing.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSet>

#include "resources/pictures.h"

namespace {

// The picture as a message window shows it, on the window's grey.
QImage OnGrey(const QImage& picture, QRgb grey) {
    // RGB32 has no transparency of its own, so what is read back is the picture already blended
    // with the grey and can be compared with qRgb values.
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(grey);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    return shown;
}

// From 0 for black to 765 for white; a grey of 240 gives 720.
int Brightness(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

TEST(PicturesTest, ErrorSignIsARedDiscWithAWhiteDiagonalCrossAndAShadow) {
    const QImage sign = pictures::ErrorSign();
    ASSERT_EQ(sign.size(), QSize(41, 41));
    EXPECT_TRUE(sign.hasAlphaChannel());
    EXPECT_GE(sign.depth(), 24);

    const QRgb grey = qRgb(240, 240, 240);
    const QImage shown = OnGrey(sign, grey);
    // Between the arms of the cross, inside the disc: red.
    for (QPoint p : {QPoint(18, 8), QPoint(8, 18), QPoint(28, 18), QPoint(18, 28)}) {
        // Gives x and y as one number, 1808 for (18, 8), readable because both stay below 100.
        SCOPED_TRACE(p.x() * 100 + p.y());
        EXPECT_EQ(shown.pixel(p), qRgb(255, 0, 0));
    }
    // On both diagonals near the middle: white.
    for (QPoint p :
         {QPoint(14, 14), QPoint(18, 18), QPoint(22, 22), QPoint(22, 14), QPoint(14, 22)}) {
        SCOPED_TRACE(p.x() * 100 + p.y());
        EXPECT_EQ(shown.pixel(p), qRgb(255, 255, 255));
    }
    // Past the disc to the lower right: the shadow, darker than the window.
    for (QPoint p : {QPoint(32, 32), QPoint(37, 21), QPoint(21, 37)}) {
        SCOPED_TRACE(p.x() * 100 + p.y());
        const QRgb c = shown.pixel(p);
        // Below 360 of 720. Equal red and green then tell a grey tone from the disc's red.
        EXPECT_LT(Brightness(c), Brightness(grey) / 2);
        EXPECT_EQ(qRed(c), qGreen(c)) << "a shadow, not part of the disc";
    }
    // The upper-left corner and the far lower-right corner: the window itself.
    EXPECT_EQ(shown.pixel(0, 0), grey);
    EXPECT_EQ(shown.pixel(40, 40), grey);
    EXPECT_EQ(shown.pixel(40, 0), grey);
}

TEST(PicturesTest, CheckMarkIsBlackOnClear) {
    const QImage mark = pictures::CheckMark().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(mark.size(), QSize(9, 11));
    int black = 0;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            const QRgb c = mark.pixel(x, y);
            if (qAlpha(c) == 0) continue;
            // qRgb sets alpha to 255, so a half-transparent pixel fails here as well as one that
            // isn't black.
            EXPECT_EQ(c, qRgb(0, 0, 0)) << x << "," << y;
            ++black;
        }
    }
    EXPECT_GT(black, 15);
    EXPECT_EQ(qAlpha(mark.pixel(0, 0)), 0);
    // The long stroke rises to the right, so the top-right is ink and the top-left is not.
    EXPECT_EQ(qAlpha(mark.pixel(8, 1)), 255);
    EXPECT_EQ(qAlpha(mark.pixel(0, 1)), 0);
}

TEST(PicturesTest, IconUsesOnlyTheSixteenStandardColours) {
    const QImage icon = pictures::AppIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const QSet<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    QSet<QRgb> used;
    int clear = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = icon.pixel(x, y);
            if (qAlpha(c) == 0) {
                ++clear;
                continue;
            }
            EXPECT_EQ(qAlpha(c), 255);
            // Alpha is forced to opaque to match the set's entries, so this judges the colour
            // alone and the line above judges the alpha.
            EXPECT_TRUE(standard.contains(c | 0xFF000000)) << x << "," << y;
            used.insert(c);
        }
    }
    EXPECT_GE(used.size(), 3);
    EXPECT_GT(clear, 0) << "the pins stand out against a clear background";
    EXPECT_LT(clear, 32 * 32 / 2);
}

TEST(PicturesTest, QuestionMarkIsBlueInAWhiteBubble) {
    const QImage mark = pictures::QuestionMark();
    ASSERT_EQ(mark.size(), QSize(36, 37));
    const QImage shown = OnGrey(mark, qRgb(192, 192, 192));
    int blue = 0, white = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            // Exact matches alone count; blended edge pixels add to neither number.
            if (c == qRgb(0, 0, 255)) ++blue;
            if (c == qRgb(255, 255, 255)) ++white;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_GT(white, 200);
    EXPECT_EQ(shown.pixel(0, 0), qRgb(192, 192, 192));
}

TEST(PicturesTest, SyntaxTableIsBlackOnClearAndKeepsClearOfTheColumnsCutOff) {
    const QImage table = pictures::SyntaxTable();
    ASSERT_EQ(table.size(), QSize(309, 421));
    int solid = 0, clear = 0;
    for (int y = 0; y < table.height(); ++y) {
        for (int x = 0; x < table.width(); ++x) {
            const QRgb c = table.pixel(x, y);
            if (qAlpha(c) == 0) {
                ++clear;
                continue;
            }
            if (qAlpha(c) == 255) ++solid;
            // The mask drops alpha: soft edges may be partly transparent, but their colour must
            // still be black.
            ASSERT_EQ(c & 0xFFFFFF, 0u) << "not black at " << x << "," << y;
            // The help window shows only columns 4 to 304.
            ASSERT_TRUE(x >= 4 && x <= 304) << "ink in a column cut off: " << x << "," << y;
        }
    }
    EXPECT_GT(clear, 309 * 421 / 2);
    EXPECT_GT(solid, 2000);

    // A ruled table: the outer rules run the whole height of the table.
    const auto solidRun = [&](int x) {
        // Longest unbroken stretch of opaque pixels in column x. A gap sets the run back to 0, so
        // scattered ink does not add up: three opaque, one clear and two opaque give 3.
        int run = 0, best = 0;
        for (int y = 0; y < table.height(); ++y) {
            run = qAlpha(table.pixel(x, y)) == 255 ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    // Columns 4 and 304 are the outermost ones the check above allows, so the rules must stand
    // exactly there.
    EXPECT_GT(solidRun(4), 350);
    EXPECT_GT(solidRun(304), 350);
}

}  // namespace
