// The picture's bitmap and its drawing operations.
#include "main/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace plotaris {

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(ToQRgb(kWhite));
}

void Canvas::SetPenColour(Colour c) {
    pen_ = c;
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

namespace {

// The bitmap's pixels for one line or rectangle: QImage::scanLine() checks for a shared copy and
// detaches on every call, which cost a plot of «sin(x)» a third of its time.
struct Pixels {
    uchar* bits;
    long long stride;
    long long width;
    long long height;

    explicit Pixels(QImage& image)
        : bits(image.bits()),
          stride(image.bytesPerLine()),
          width(image.width()),
          height(image.height()) {}

    void Plot(long long x, long long y, QRgb rgb) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
    }
};

}  // namespace

void Canvas::LineTo(int x1, int y1) {
    // 64-bit steps: differences of two int coordinates do not fit an int.
    long long x = penX_, y = penY_;
    const long long dx = std::llabs(x1 - x);
    const long long dy = -std::llabs(y1 - y);
    const long long sx = x < x1 ? 1 : -1;
    const long long sy = y < y1 ? 1 : -1;
    long long err = dx + dy;
    const QRgb rgb = ToQRgb(pen_);
    const Pixels pixels(image_);
    while (x != x1 || y != y1) {
        pixels.Plot(x, y, rgb);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    MoveTo(x1, y1);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1) return;
    const QRgb pen = ToQRgb(pen_);
    const QRgb fill = ToQRgb(kWhite);
    // Only the part inside the bitmap is visited, so a huge rectangle costs no more than the
    // bitmap itself.
    const long long left = std::max<long long>(x1, 0);
    const long long right = std::min<long long>(x2, image_.width());
    const long long top = std::max<long long>(y1, 0);
    const long long bottom = std::min<long long>(y2, image_.height());
    const Pixels pixels(image_);
    for (long long y = top; y < bottom; ++y) {
        const bool edgeRow = y == y1 || y == static_cast<long long>(y2) - 1;
        for (long long x = left; x < right; ++x) {
            const bool edge = edgeRow || x == x1 || x == static_cast<long long>(x2) - 1;
            pixels.Plot(x, y, edge ? pen : fill);
        }
    }
}

}  // namespace plotaris
