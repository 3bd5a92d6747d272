#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// Windows that wait on each other: a waiting window is disabled while a window it waits on is
// shown, and that window's answer gives it back. An answering window only says that it was
// answered; which window waits on which is wired by the program's start-up.

// A window that another one waits on. Its answer hides it and says so (Answered).
class AnsweringWindow : public QWidget {
    Q_OBJECT

  public:
    explicit AnsweringWindow(QWidget* parent = nullptr);

  signals:
    // Shown, however it came up, by a window that has its waiting window wait then (the zoom
    // window).
    void Shown();
    // Answered and hidden.
    void Answered();

  protected:
    // Hides the window and says it was answered.
    void HandBack();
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

// The waiting side of one window: it is disabled while one of the answering windows it waits on
// is shown, and enabled, active and with the keys again when the last of them is answered (with
// two waiting on it, the first answer leaves it disabled). While it waits, its activation brings
// the window it waits on to the keys instead. Made by the program's start-up as the window's
// child.
class WaitingWindow : public QObject {
    Q_OBJECT

  public:
    // `focus`: the control that takes the keys when control comes back; none: where they were.
    explicit WaitingWindow(QWidget* window, QWidget* focus = nullptr);

    // `window` waits on `answering` whenever that is shown.
    void WaitsOn(AnsweringWindow* answering);
    // Disables the window, then shows `answering` above it, with the keys.
    void Ask(AnsweringWindow* answering);

  signals:
    // The last answer came: the window is enabled and has been made active.
    void ControlBack();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Wait();
    void Answered();
    // The shown answering window that the window still waits on, if any.
    AnsweringWindow* WaitedOn() const;

    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    std::vector<QPointer<AnsweringWindow>> answering_;
};

// A window's global instance forgets the window when it goes, so nothing reaches a deleted one.
template <typename Window>
void ForgetInstance(Window*& instance, const Window* window) {
    if (instance == window) instance = nullptr;
}
