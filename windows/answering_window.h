#pragma once

#include <QPointer>
#include <QWidget>

// Windows that wait on each other: a waiting window is disabled while the window it waits on is
// shown, and that window's answer gives it back.

// A window that waits, disabled, on an answering window and wants to know when it has control
// again.
class WaitingWindow {
  public:
    virtual void ControlBack() = 0;

  protected:
    ~WaitingWindow() = default;
};

// A window that another one waits on. Showing it disables the waiting window; its answer hides it
// and gives the waiting window back, active and with the keyboard focus, unless another answering
// window still waits on it (then the last answer gives it back).
class AnsweringWindow : public QWidget {
  public:
    explicit AnsweringWindow(QWidget* parent = nullptr);
    ~AnsweringWindow() override;

    // Disables `waiting`, then shows this window above it and activates it. `focus` is the
    // control that gets the keyboard focus when control comes back; none: where it was.
    void ShowFor(QWidget* waiting, QWidget* focus = nullptr);
    // Hides this window and hands control back. False when nothing was handed back: another
    // answering window still waits on the same window, or nothing waited on this one.
    bool HandBack();

    QWidget* Waiting() const { return waiting_; }
    // The shown answering window that `waiting` waits on, if any.
    static AnsweringWindow* WaitedOnBy(const QWidget* waiting);

    // The window that waits when this one was shown without ShowFor: the one its buttons give
    // control back to. The program's start-up names it.
    void SetDefaultWaiting(QWidget* waiting) { defaultWaiting_ = waiting; }
    QWidget* DefaultWaiting() const { return defaultWaiting_; }

  private:
    QPointer<QWidget> waiting_;
    QPointer<QWidget> focus_;
    QPointer<QWidget> defaultWaiting_;
};

// An answering window answered by its buttons (the message windows and the colour window). A
// close by the window system (the close box, the platform's close key, Escape) answers as the
// window's (cancelling) button does, or the waiting window would stay disabled for good.
class ButtonAnsweredWindow : public AnsweringWindow {
  public:
    using AnsweringWindow::AnsweringWindow;

  protected:
    // The steps of the button that a close stands for.
    virtual void Answer() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A window's global instance forgets the window when it goes, so nothing reaches a deleted one.
template <typename Window>
void ForgetInstance(Window*& instance, const Window* window) {
    if (instance == window) instance = nullptr;
}
