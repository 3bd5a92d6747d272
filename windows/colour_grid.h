#pragma once

#include <QWidget>

#include "windows/rules/colours.h"

// A 4 x 4 grid of the sixteen colours with a foreground and a background pick.
//
// The primary button picks the foreground cell and the secondary or middle button the background
// cell, on the press and for as long as the button is held while the pointer moves. Each held
// button follows the pointer on its own, so with both held both cells follow it. With the focus,
// the arrow keys move the foreground pick and Shift with an arrow the background pick. A screen
// reader finds the sixteen cells, each named by its colour, and hears the picks.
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

    // What a screen reader is told about a cell, and the picks.
    QString CellDescription(int cell) const;
    QString PicksDescription() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void PickForeground(int cell);
    void PickBackground(int cell);
    // Tells assistive technology what changed.
    void Announce(int cell);

    int foreground_ = 0;
    int background_ = 0;
    bool foregroundMarked_ = false;
    bool backgroundMarked_ = false;
};
