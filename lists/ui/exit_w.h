#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace plotaris {
class FunctionList;
}

// The exit window (unit exit): asks whether the function list is to be saved before the program
// ends. It waits on nothing; the main window stays usable behind it.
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

    // The list "Taip" saves, and the window its save dialog belongs to.
    void SetFunctionList(const plotaris::FunctionList* list, QWidget* dialogParent);

    // "Taip": saves the list, then closes the main window, also when the user cancelled the save
    // dialog; a failed save keeps everything running and this window shown.
    void Button1Click();
    // "Ne": closes the main window without saving.
    void Button2Click();
    // "Atsisakyti": hides this window; nothing else changes.
    void Button3Click();

  signals:
    // Both "Taip" and "Ne" end the run: the main window is to close, also while it waits.
    void RunEnds();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    const plotaris::FunctionList* list_ = nullptr;
    QPointer<QWidget> dialogParent_;
};

extern TExit_W* Exit_W;
