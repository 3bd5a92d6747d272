#pragma once

#include <QWidget>

#include "windows/rules/colours.h"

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
