#include "windows/unit6_cw.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

#include "main/main_mw.h"
#include "windows/colour_grid.h"
#include "windows/unit1_exps_h.h"

Tcw* cw = nullptr;

Tcw::Tcw(QWidget* parent) : MessageWindow(parent) {
    setObjectName(QStringLiteral("cw"));
    window_style::Apply(
        this, {QStringLiteral("Spalvų parinkimas"), window_style::Frame::kSingle,
               /*closeBox=*/false, /*staysOnTop=*/false, QSize(285, 124), QPoint(223, 318)});
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    Cgrid = new TColorGrid(this);
    Cgrid->setGeometry(8, 8, 184, 104);

    Button1 = new QPushButton(QStringLiteral("Patvirtinti"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(200, 8, 75, 25);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &Tcw::Button1Click);

    Button2 = new QPushButton(QStringLiteral("Atsisakyti"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(200, 88, 75, 25);
    Button2->setAutoDefault(true);
    connect(Button2, &QPushButton::clicked, this, &Tcw::Button2Click);

    setTabOrder(Button1, Button2);
    Button1->setFocus();
}

void Tcw::ShowFromMenu() {
    mw->setEnabled(false);
    show();
    // Without a window manager a shown window is not active, and Escape would not reach it.
    activateWindow();
}

void Tcw::Button1Click() {
    const plotaris::Colour colour = Cgrid->ForegroundColour();
    mw->SetBackgroundColour(colour);
    exps_h->SetColour(colour);
    HandBack();
}

void Tcw::Button2Click() {
    HandBack();
}

void Tcw::HandBack() {
    hide();
    mw->HandBack();
}
