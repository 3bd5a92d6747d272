// Unit8: the function value window's message, Tdb1.
#include "windows/unit8_db1.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "resources/pictures.h"
#include "windows/window_style.h"

Tdb1* db1 = nullptr;

Tdb1::Tdb1(QWidget* parent) : ButtonAnsweredWindow(parent) {
    setObjectName(QStringLiteral("db1"));
    // Must run before the label is made: FitMessage works out the text's room from this window's
    // width.
    window_style::Apply(this, {QStringLiteral("Plotaris"), window_style::Frame::kDialog,
                               /*closeBox=*/true, /*staysOnTop=*/true, QSize(293, 122),
                               QPoint(192, 107), window_style::Role::kAlert});

    Image1 = window_style::MakePicture(this, "Image1", pictures::ErrorSign(), QRect(8, 24, 41, 41));
    // The text has 293 - 56 - 4 = 233 pixels; a wider one is narrowed to no less than 60 percent,
    // and past that cut off at full width.
    Label1 = window_style::MakeMessageLabel(
        this, "Label1", QStringLiteral("Funkcijos laukelis tuščias!!!"), 56, 37);
    setAccessibleDescription(Label1->text());

    Button1 = window_style::MakeButton(this, "Button1", QStringLiteral("Patvirtinti"),
                                       QRect(104, 88, 75, 25));
    connect(Button1, &QPushButton::clicked, this, &Tdb1::Button1Click);
    Button1->setFocus();
}

Tdb1::~Tdb1() {
    ForgetInstance(db1, this);
}

void Tdb1::SetMessage(const QString& text) {
    Label1->setText(text);
    // Starts again from the unstretched message font, so the narrowing of a long message does not
    // stay on a shorter one after it.
    window_style::FitMessage(Label1);
    // What a screen reader says when the alert comes up.
    setAccessibleDescription(text);
}

// Answer() calls this too, so it ends in the same HandBack() as a click.
void Tdb1::Button1Click() {
    HandBack();
}
