#pragma once

#include "windows/window_style.h"

class QLabel;
class QPushButton;

// The syntax error message. Whoever shows it has disabled the main window; either button gives
// the main window back, "Pagalba" with the syntax help beside it.
class TDialogBox : public MessageWindow {
    Q_OBJECT

  public:
    explicit TDialogBox(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();
    void Button2Click();

  protected:
    QWidget* DefaultWaiting() const override;
    // A close by the window system answers like "Atšaukti".
    void Answer() override { Button1Click(); }
};

extern TDialogBox* DialogBox;
