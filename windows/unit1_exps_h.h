#pragma once

#include <QWidget>

#include "windows/rules/state.h"

class QLabel;

// Unit1: help on writing expressions: the syntax table on the window's colour, which the background
// colour window changes together with the main window's.
class Texps_h : public QWidget {
    Q_OBJECT

  public:
    explicit Texps_h(QWidget* parent = nullptr);
    ~Texps_h() override;

    QLabel* Label1;
    QLabel* Table;

    // Lasts for the rest of the run; it is not stored.
    void SetColour(plotaris::Colour colour);

  protected:
    // The syntax table is drawn when the window is first polished (shown or grabbed), not at
    // start-up, where its fonts would cost every run.
    bool event(QEvent* event) override;
};

extern Texps_h* exps_h;
