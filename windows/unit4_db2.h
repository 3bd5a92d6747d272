#pragma once

#include "windows/answering_window.h"

class QLabel;
class QPushButton;

// Unit4: the message that the function text to plot is empty. Plotting has disabled the main
// window; the button gives it back.
class Tdb2 : public ButtonAnsweredWindow {
    Q_OBJECT

  public:
    explicit Tdb2(QWidget* parent = nullptr);
    ~Tdb2() override;

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;

    void Button1Click();

  protected:
    void Answer() override { Button1Click(); }
};

extern Tdb2* db2;
