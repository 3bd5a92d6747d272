// Unit2: the syntax error message, TDialogBox.
#include "windows/unit2_dialogbox.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "resources/pictures.h"
#include "windows/window_style.h"

// Builds the syntax error message and turns its buttons into answers. Both handlers end in
// HandBack; the help button first hides the window and emits HelpAsked. The Answer override runs
// Button1Click, so that path reaches HandBack too.
TDialogBox* DialogBox = nullptr;

TDialogBox::TDialogBox(QWidget* parent) : ButtonAnsweredWindow(parent) {
    setObjectName(QStringLiteral("DialogBox"));
    window_style::Apply(this, {QStringLiteral("Plotaris"), window_style::Frame::kDialog,
                               /*closeBox=*/false, /*staysOnTop=*/true, QSize(231, 110),
                               QPoint(313, 319), window_style::Role::kAlert});

    Image1 = window_style::MakePicture(this, "Image1", pictures::ErrorSign(), QRect(8, 16, 41, 41));
    Label1 =
        window_style::MakeMessageLabel(this, "Label1", QStringLiteral("Sintaksės klaida!"), 64, 32);
    setAccessibleDescription(Label1->text());

    // Created first, so first in the tab order.
    Button1 =
        window_style::MakeButton(this, "Button1", QStringLiteral("Atšaukti"), QRect(8, 72, 73, 25));
    connect(Button1, &QPushButton::clicked, this, &TDialogBox::Button1Click);

    Button2 = window_style::MakeButton(this, "Button2", QStringLiteral("Pagalba"),
                                       QRect(144, 72, 73, 25));
    connect(Button2, &QPushButton::clicked, this, &TDialogBox::Button2Click);
    // The focus starts on the button that only hands back, not on the one that asks for help.
    Button1->setFocus();
}

TDialogBox::~TDialogBox() {
    ForgetInstance(DialogBox, this);
}

void TDialogBox::Button1Click() {
    HandBack();
}

void TDialogBox::Button2Click() {
    // Hidden before the signal, so directly connected slots run with this stay-on-top message
    // already out of the way of the help.
    hide();
    emit HelpAsked();
    // The main window takes the keyboard, with the help in view beside it.
    HandBack();
}
