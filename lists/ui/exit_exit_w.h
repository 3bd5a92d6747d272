#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The exit window: asks whether the function list is to be saved before the program ends. It
// waits on nothing; the main window stays usable behind it.
class TExit_W : public QWidget {
    Q_OBJECT

  public:
    explicit TExit_W(QWidget* parent = nullptr);
    ~TExit_W() override;

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    // Shows the window, or brings it forward when it is shown already, with the keyboard focus.
    void ShowAndFocus();

    // "Taip": saves the list, then closes the main window, also when the user cancelled the save
    // dialog; a failed save keeps everything running and this window shown.
    void Button1Click();
    // "Ne": closes the main window without saving.
    void Button2Click();
    // "Atsisakyti": hides this window; nothing else changes.
    void Button3Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TExit_W* Exit_W;
