#pragma once

#include <QString>

#include "windows/answering_window.h"

class QLabel;
class QPushButton;

// Unit8: the message of the function value window. The value window has it show a text and waits
// on it; the button enables the value window again and puts the focus back.
class Tdb1 : public ButtonAnsweredWindow {
    Q_OBJECT

  public:
    explicit Tdb1(QWidget* parent = nullptr);
    ~Tdb1() override;

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;

    // The label grows with its text.
    void SetMessage(const QString& text);

    void Button1Click();

  protected:
    void Answer() override { Button1Click(); }
};

extern Tdb1* db1;
