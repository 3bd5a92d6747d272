#pragma once

#include "windows/answering_window.h"
#include "windows/rules/state.h"

class QPushButton;
class TColorGrid;

// Unit6: the background colour window. The main window disables itself and shows it, and waits;
// either button gives it back. The grid keeps its picks from one showing to the next.
class Tcw : public ButtonAnsweredWindow {
    Q_OBJECT

  public:
    explicit Tcw(QWidget* parent = nullptr);
    ~Tcw() override;

    TColorGrid* Cgrid;
    QPushButton* Button1;
    QPushButton* Button2;

    // "Patvirtinti": the foreground colour is chosen (the main window and the syntax help take
    // it).
    void Button1Click();
    // "Atsisakyti": nothing changes.
    void Button2Click();

  signals:
    void ColourChosen(plotaris::Colour colour);

  protected:
    // A close by the window system (Alt+F4, Escape) cancels.
    void Answer() override { Button2Click(); }
};

extern Tcw* cw;
