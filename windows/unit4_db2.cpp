// Unit4: the message of an empty function text, Tdb2.
#include "windows/unit4_db2.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "resources/pictures.h"
#include "windows/window_style.h"

// Shows one message with one button, whose click and the Answer override both run Button1Click and
// so reach HandBack.
Tdb2* db2 = nullptr;

Tdb2::Tdb2(QWidget* parent) : ButtonAnsweredWindow(parent) {
    setObjectName(QStringLiteral("db2"));
    window_style::Apply(this, {QStringLiteral("Plotaris"), window_style::Frame::kDialog,
                               /*closeBox=*/true, /*staysOnTop=*/false, QSize(294, 135),
                               QPoint(227, 212), window_style::Role::kAlert});

    Image1 = window_style::MakePicture(this, "Image1", pictures::ErrorSign(), QRect(8, 32, 41, 41));
    Label1 = window_style::MakeMessageLabel(
        this, "Label1", QStringLiteral("Funkcijos laukelis tuščias!!!"), 56, 48);
    // The description is read from the label, so what assistive tools announce and what is shown
    // stay the same text.
    setAccessibleDescription(Label1->text());

    Button1 = window_style::MakeButton(this, "Button1", QStringLiteral("Patvirtinti"),
                                       QRect(112, 96, 75, 25));
    connect(Button1, &QPushButton::clicked, this, &Tdb2::Button1Click);
    // With a single button, giving it the focus lets the keyboard answer at once.
    Button1->setFocus();
}

Tdb2::~Tdb2() {
    ForgetInstance(db2, this);
}

void Tdb2::Button1Click() {
    HandBack();
}
