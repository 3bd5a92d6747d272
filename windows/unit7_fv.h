#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class Tdb1;

// Unit7: the function value window: the value of the main window's function at a typed x. It
// waits on nothing but its own message window.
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

    // Where the function text comes from (the main window's box, as typed), and the message
    // window this one waits on; the program's start-up gives both.
    void SetFunctionTextSource(std::function<std::string()> source);
    void SetMessageWindow(Tdb1* messages);

    void ComputeValue();
    void Button1Click();
    void XvKeyPress(int key);

  signals:
    // The function text is not a valid function: the syntax error message is to be shown.
    void SyntaxError();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places the window where the settings file put it, when one was read at start.
    void FormCreate();
    // Shows db1 with the text and waits on it, disabled, until it is answered.
    void ShowMessage(const QString& text);

    std::function<std::string()> functionText_;
    QPointer<Tdb1> messages_;
};

extern TFv* Fv;
