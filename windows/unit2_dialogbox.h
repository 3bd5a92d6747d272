#pragma once

#include "windows/answering_window.h"

class QLabel;
class QPushButton;

// Unit2: the syntax error message. Whoever shows it has disabled the main window; either button
// gives the main window back, "Pagalba" with the syntax help beside it.
class TDialogBox : public ButtonAnsweredWindow {
    Q_OBJECT

  public:
    explicit TDialogBox(QWidget* parent = nullptr);
    ~TDialogBox() override;

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();
    void Button2Click();

  signals:
    // "Pagalba": the syntax help is to be shown.
    void HelpAsked();

  protected:
    // A close by the window system answers like "Atšaukti".
    void Answer() override { Button1Click(); }
};

extern TDialogBox* DialogBox;
