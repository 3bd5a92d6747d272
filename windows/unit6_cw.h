#pragma once

#include "windows/window_style.h"

class QPushButton;
class TColorGrid;

// The background colour window. The main window waits, disabled, while it is shown; either
// button gives it back. The grid keeps its picks from one showing to the next.
class Tcw : public MessageWindow {
    Q_OBJECT

  public:
    explicit Tcw(QWidget* parent = nullptr);

    TColorGrid* Cgrid;
    QPushButton* Button1;
    QPushButton* Button2;

    // The main menu's "Fono spalva": the main window waits while this window is shown.
    void ShowFromMenu();

    // "Patvirtinti": the main window and the syntax help take the foreground colour.
    void Button1Click();
    // "Atsisakyti": nothing changes.
    void Button2Click();

  protected:
    QWidget* DefaultWaiting() const override;
    // A close by the window system (Alt+F4, Escape) cancels.
    void Answer() override { Button2Click(); }
};

extern Tcw* cw;
