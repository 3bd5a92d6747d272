#pragma once

#include <QWidget>
#include <array>

#include "main/state.h"

// The rules of the colour grid, free of widgets.
namespace colour_grid {

inline constexpr int kColumns = 4;
inline constexpr int kRows = 4;
inline constexpr int kCellWidth = 46;
inline constexpr int kCellHeight = 26;

// The sixteen colours of the classic default palette, cell 0 at the top left, row by row.
inline constexpr std::array<plotaris::Colour, kColumns* kRows> kColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The cell under a point of the grid; a point outside counts as the nearest edge cell.
int CellAt(int x, int y);

// Readable on the colour: each of red, green and blue full where the colour's is dark, else 0.
plotaris::Colour Contrast(plotaris::Colour colour);

}  // namespace colour_grid

// A 4 x 4 grid of the sixteen colours with a foreground and a background pick.
//
// The primary button picks the foreground cell and the secondary or middle button the background
// cell, on the press and for as long as the button is held while the pointer moves. Each held
// button follows the pointer on its own, so with both held both cells follow it.
class TColorGrid : public QWidget {
    Q_OBJECT

  public:
    explicit TColorGrid(QWidget* parent = nullptr);

    plotaris::Colour ForegroundColour() const { return colour_grid::kColours[foreground_]; }

    int ForegroundIndex() const { return foreground_; }
    int BackgroundIndex() const { return background_; }
    // The marks come on with the first press of their button and stay on.
    bool ForegroundEnabled() const { return foregroundMarked_; }
    bool BackgroundEnabled() const { return backgroundMarked_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PickForeground(int cell);
    void PickBackground(int cell);

    int foreground_ = 0;
    int background_ = 0;
    bool foregroundMarked_ = false;
    bool backgroundMarked_ = false;
};
