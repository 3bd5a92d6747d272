/*
 * Compares the icons that icon_art produces with the picture from pictures::AppIcon, pixel by
 * pixel. Some sizes must repeat the source's pixels exactly, while others are held against
 * AreaAverage, a floating-point reference, with a tolerance of one step per channel. Both sides
 * are first brought to the same premultiplied format, so that channel values can be compared
 * directly. Sizes out of range must give a null image, and where Qt SVG is available the scalable
 * icon is rendered and compared too.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "packaging/icon_art.h"
#include "resources/pictures.h"

#if PLOTARIS_HAVE_QT_SVG
#include <QSvgRenderer>
#endif

namespace {

// Premultiplied, so that a clear pixel adds no colour to the sums in AreaAverage.
QImage WindowIcon() {
    return pictures::AppIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The average over the exact area of the window icon that one pixel of a size x size icon
// covers, in floating point: source pixels cut by the pixel's edges count with the part inside.
QRgb AreaAverage(const QImage& source, int size, int x, int y) {
    const double step = static_cast<double>(source.width()) / size;
    double sum[4] = {0, 0, 0, 0};
    // Length shared by two intervals, 0 when they are apart. For size 24 from a width of 32 the
    // step is 1.333, so pixel 1 covers 1.333 to 2.667 and takes 0.667 of source column 1 and 0.667
    // of column 2.
    const auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    };
    for (int sy = 0; sy < source.height(); ++sy) {
        const double wy = overlap(y * step, (y + 1) * step, sy, sy + 1);
        if (wy == 0) continue;
        for (int sx = 0; sx < source.width(); ++sx) {
            const double w = wy * overlap(x * step, (x + 1) * step, sx, sx + 1);
            if (w == 0) continue;
            const QRgb p = source.pixel(sx, sy);
            sum[0] += w * qAlpha(p);
            sum[1] += w * qRed(p);
            sum[2] += w * qGreen(p);
            sum[3] += w * qBlue(p);
        }
    }
    // The weights add up to this area. The step comes from the width alone, so the source has to
    // be square.
    const double area = step * step;
    const auto channel = [&](int i) { return static_cast<int>(std::lround(sum[i] / area)); };
    return qRgba(channel(1), channel(2), channel(3), channel(0));
}

// The largest difference in a single channel, so a limit of 1 holds for each channel by itself.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST(ThemeIcons, WholeMultiplesRepeatEveryPixelOfTheWindowIcon) {
    const QImage source = WindowIcon();
    for (const int size : {32, 64, 128}) {
        SCOPED_TRACE(size);
        const QImage icon = icon_art::IconAtSize(size).convertToFormat(source.format());
        ASSERT_EQ(icon.size(), QSize(size, size));
        // 1, 2 or 4 for a source 32 wide; at 4, icon columns 4 to 7 all read source column 1.
        const int k = size / source.width();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(icon.pixel(x, y), source.pixel(x / k, y / k)) << x << "," << y;
    }
}

TEST(ThemeIcons, OtherSizesAverageTheAreaEachPixelCovers) {
    const QImage source = WindowIcon();
    for (const int size : {16, 24, 48, 96}) {
        SCOPED_TRACE(size);
        const QImage icon = icon_art::IconAtSize(size).convertToFormat(source.format());
        ASSERT_EQ(icon.size(), QSize(size, size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_LE(ChannelDistance(icon.pixel(x, y), AreaAverage(source, size, x, y)), 1)
                    << x << "," << y;
    }
}

TEST(ThemeIcons, SizesOutsideTheRangeGiveNoImage) {
    for (const int size : {0, -32, icon_art::kMaxIconSize + 1})
        EXPECT_TRUE(icon_art::IconAtSize(size).isNull()) << size;
    EXPECT_FALSE(icon_art::IconAtSize(icon_art::kMaxIconSize).isNull());
}

#if PLOTARIS_HAVE_QT_SVG
// Rendered by Qt's own SVG renderer, the scalable icon shows the window icon's pixels exactly,
// at its own size and at twice it.
TEST(ThemeIcons, ScalableIconRendersAsTheWindowIcon) {
    QSvgRenderer renderer(icon_art::IconSvg());
    ASSERT_TRUE(renderer.isValid());
    const QImage source = WindowIcon();
    EXPECT_EQ(renderer.defaultSize(), source.size());
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        QImage rendered(source.size() * k, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the clear parts of the icon would let them
        // show.
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        renderer.render(&painter);
        painter.end();
        for (int y = 0; y < rendered.height(); ++y)
            for (int x = 0; x < rendered.width(); ++x)
                ASSERT_EQ(rendered.pixel(x, y), source.pixel(x / k, y / k)) << x << "," << y;
    }
}
#endif

}  // namespace
