#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// Unit7: the function value window: the value of the main window's function at a typed x. It
// waits on nothing but its own message window, disabled while that shows a message.
class TFv : public QWidget {
    Q_OBJECT

  public:
    explicit TFv(QWidget* parent = nullptr);
    ~TFv() override;

    QLabel* Label2;
    QLineEdit* Xv;
    QPushButton* Button1;
    QLabel* Label1;
    QLabel* Result;

    // Where the function text comes from (the main window's box, as typed); the program's
    // start-up gives it.
    void SetFunctionTextSource(std::function<std::string()> source);

    void ComputeValue();
    void Button1Click();
    void XvKeyPress(int key);

  signals:
    // The function text is not a valid function: the syntax error message is to be shown.
    void SyntaxError();
    // The message window is to show `text`, and this window waits on it until it is answered.
    void MessageAsked(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places the window where the settings file put it, when one was read at start.
    void FormCreate();
    void ShowMessage(const QString& text);

    std::function<std::string()> functionText_;
};

extern TFv* Fv;
