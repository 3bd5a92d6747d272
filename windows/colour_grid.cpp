// The colour grid control of the background colour window.
#include "windows/colour_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

int CellOfEvent(const QMouseEvent* event) {
    const QPointF p = event->position();
    return colour_grid::CellAt(static_cast<int>(std::floor(p.x())),
                               static_cast<int>(std::floor(p.y())));
}

}  // namespace

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cgrid"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

QSize TColorGrid::sizeHint() const {
    return QSize(colour_grid::kColumns * colour_grid::kCellWidth,
                 colour_grid::kRows * colour_grid::kCellHeight);
}

void TColorGrid::paintEvent(QPaintEvent*) {
    using namespace colour_grid;
    QPainter painter(this);
    // Aliased letters keep to the two colours of the cell, as the classic grid draws them.
    QFont font = this->font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const QRect box((cell % kColumns) * kCellWidth, (cell / kColumns) * kCellHeight, kCellWidth,
                        kCellHeight);
        // Filled rectangles rather than a stroked outline: every pixel is where it is meant to be.
        painter.fillRect(box, Qt::black);
        painter.fillRect(box.adjusted(1, 1, -1, -1), QColor(plotaris::ToQRgb(kColours[cell])));

        const bool isForeground = foregroundMarked_ && cell == foreground_;
        const bool isBackground = backgroundMarked_ && cell == background_;
        if (!isForeground && !isBackground) continue;
        const QString label = isForeground && isBackground ? QStringLiteral("FB")
                              : isForeground               ? QStringLiteral("FG")
                                                           : QStringLiteral("BG");
        painter.setPen(QColor(plotaris::ToQRgb(Contrast(kColours[cell]))));
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    const int cell = CellOfEvent(event);
    if (event->button() == Qt::LeftButton) {
        foregroundMarked_ = true;
        PickForeground(cell);
    } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        backgroundMarked_ = true;
        PickBackground(cell);
    }
    event->accept();
}

void TColorGrid::mouseMoveEvent(QMouseEvent* event) {
    const int cell = CellOfEvent(event);
    if (event->buttons() & Qt::LeftButton) PickForeground(cell);
    if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) PickBackground(cell);
    event->accept();
}

void TColorGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void TColorGrid::PickForeground(int cell) {
    foreground_ = cell;
    update();
}

void TColorGrid::PickBackground(int cell) {
    background_ = cell;
    update();
}
