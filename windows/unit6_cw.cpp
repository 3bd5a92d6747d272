// Unit6: the background colour window, Tcw.
#include "windows/unit6_cw.h"

#include <QPushButton>

#include "windows/colour_grid.h"
#include "windows/window_style.h"

Tcw* cw = nullptr;

Tcw::Tcw(QWidget* parent) : ButtonAnsweredWindow(parent) {
    setObjectName(QStringLiteral("cw"));
    // A dialog to the window manager, so that it belongs to the main window, which waits on it.
    window_style::Apply(
        this, {QStringLiteral("Spalvų parinkimas"), window_style::Frame::kDialog,
               /*closeBox=*/false, /*staysOnTop=*/false, QSize(285, 124), QPoint(223, 318)});

    Cgrid = new TColorGrid(this);
    Cgrid->setGeometry(8, 8, 184, 104);

    Button1 = window_style::MakeButton(this, "Button1", QStringLiteral("Patvirtinti"),
                                       QRect(200, 8, 75, 25));
    connect(Button1, &QPushButton::clicked, this, &Tcw::Button1Click);

    Button2 = window_style::MakeButton(this, "Button2", QStringLiteral("Atsisakyti"),
                                       QRect(200, 88, 75, 25));
    connect(Button2, &QPushButton::clicked, this, &Tcw::Button2Click);

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Cgrid);
    Button1->setFocus();
}

Tcw::~Tcw() {
    ForgetInstance(cw, this);
}

void Tcw::Button1Click() {
    emit ColourChosen(Cgrid->ForegroundColour());
    HandBack();
}

void Tcw::Button2Click() {
    HandBack();
}
