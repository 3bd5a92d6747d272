#pragma once

#include <QImage>
#include <QRgb>

#include "windows/rules/colours.h"

namespace plotaris {

// The picture's bitmap with the few drawing operations the program uses. Lines are rasterised
// here rather than by QPainter so that every pixel is predictable.
class Canvas {
  public:
    Canvas(int width, int height);

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    void SetPenColour(Colour c);
    Colour PenColour() const { return pen_; }

    void MoveTo(int x, int y);
    // Draws from the current position up to, but not including, (x, y), which becomes the
    // current position.
    void LineTo(int x, int y);
    // Outline with the pen on columns x1 and x2 - 1 and rows y1 and y2 - 1, interior white.
    void Rectangle(int x1, int y1, int x2, int y2);

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }

  private:
    QImage image_;
    Colour pen_ = kBlack;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace plotaris
