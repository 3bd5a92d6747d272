// The desktop's theme icons, made from the window icon's pixels.
#include "packaging/icon_art.h"

#include <QString>
#include <numeric>

#include "resources/pictures.h"

namespace icon_art {

QImage IconAtSize(int size) {
    if (size < 1 || size > kMaxIconSize) return {};
    const QImage source = pictures::AppIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The width serves for both axes below, so the window icon has to stay square.
    const int own = source.width();

    // On a grid fine enough for both sizes every source pixel is a block of `up` cells and every
    // new pixel a block of `down` cells; averaging premultiplied cells keeps edges from darkening.
    const int fine = std::lcm(own, size);
    // The window icon is 32 pixels wide, so size 48 gives a grid of 96, with up 3 and down 2: new
    // pixel 1 covers cells 2 and 3, which lie in source pixels 0 and 1 and are mixed equally. Size
    // 64 gives up 2 and down 1, so each new pixel copies one source pixel.
    const int up = fine / own;
    const int down = fine / size;
    QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            long long a = 0, r = 0, g = 0, b = 0;
            for (int cy = y * down; cy < (y + 1) * down; ++cy) {
                for (int cx = x * down; cx < (x + 1) * down; ++cx) {
                    // For this format pixel() and setPixel() pass the premultiplied values through
                    // as they are, so the sums need no weighting by alpha; the conversion at the
                    // return undoes the premultiplying.
                    const QRgb p = source.pixel(cx / up, cy / up);
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            const long long cells = static_cast<long long>(down) * down;
            const auto mean = [cells](long long sum) {
                // Adding half the divisor rounds to the nearest value: a sum of 510 over 4 cells
                // gives 512 / 4 = 128, where plain division would give 127.
                return static_cast<int>((sum + cells / 2) / cells);
            };
            result.setPixel(x, y, qRgba(mean(r), mean(g), mean(b), mean(a)));
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IconSvg() {
    const QImage icon = pictures::AppIcon().convertToFormat(QImage::Format_ARGB32);
    const int width = icon.width();
    const int height = icon.height();
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
               "viewBox=\"0 0 %1 %2\" shape-rendering=\"crispEdges\">\n")
               .arg(width)
               .arg(height)
               .toUtf8();
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const QRgb colour = icon.pixel(x, y);
            int end = x + 1;
            while (end < width && icon.pixel(end, y) == colour) ++end;
            // A fully transparent run gets no rectangle, but x still moves past it.
            if (qAlpha(colour) != 0) {
                // The mask drops the alpha byte, and the padding to six digits keeps a dark colour
                // valid: 0x000080 must come out as 000080, not 80.
                QString rect = QStringLiteral(
                                   "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" "
                                   "fill=\"#%4\"")
                                   .arg(x)
                                   .arg(y)
                                   .arg(end - x)
                                   .arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
                if (qAlpha(colour) != 255)
                    rect += QStringLiteral(" fill-opacity=\"%1\"")
                                .arg(qAlpha(colour) / 255.0, 0, 'g', 4);
                svg += rect.toUtf8() + "/>\n";
            }
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace icon_art
