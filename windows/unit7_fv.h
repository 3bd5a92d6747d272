#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The function value window: the value of the main window's function at a typed x. It waits on
// nothing but its own message window.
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

    void ComputeValue();
    void Button1Click();
    void XvKeyPress(int key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places the window where the settings file put it, when one was read at start.
    void FormCreate();
    // Shows db1 with the text and waits on it, disabled, until it is answered.
    void ShowMessage(const QString& text);
};

extern TFv* Fv;
