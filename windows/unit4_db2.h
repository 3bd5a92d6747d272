#pragma once

#include "windows/window_style.h"

class QLabel;
class QPushButton;

// The message that the function text to plot is empty. Plotting has disabled the main window;
// the button gives it back.
class Tdb2 : public MessageWindow {
    Q_OBJECT

  public:
    explicit Tdb2(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;

    void Button1Click();

  protected:
    QWidget* DefaultWaiting() const override;
    void Answer() override { Button1Click(); }
};

extern Tdb2* db2;
