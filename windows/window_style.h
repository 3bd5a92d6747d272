#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// What the small fixed windows of the program have in common.
namespace window_style {

// The window system's small sans-serif face, 11 px high.
QFont SmallFont();
// The face of the message windows' texts: Times New Roman, 19 px, bold.
QFont MessageFont();

// The grey of buttons, status bars, menus and the message windows.
inline constexpr QRgb kButtonFace = 0xFFF0F0F0;

// Every colour role set in every state, with `window` behind the controls: no desktop theme can
// change one, and a disabled or inactive window looks as an active one does.
QPalette FixedPalette(QColor window);
// Gives a window or control the fixed palette with its own background colour.
void SetColours(QWidget* widget, QColor window);

enum class Frame { kDialog, kSingle };

struct Layout {
    QString caption;
    Frame frame;
    bool closeBox;
    bool staysOnTop;
    QSize client;
    QPoint position;  // outer top-left corner at the first showing
};

// A label of its text's size at (x, y), named as the program's documentation names it.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y);

// A push button at `place`; with the focus, it takes Enter as well as Space.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& place);

// The user's decimal separator, for numbers shown in the general number format.
char DecimalSeparator();

// Makes `window` a top-level window of a fixed client size that cannot be minimised or
// maximised, with the caption, title-bar buttons and first position of `layout`.
void Apply(QWidget* window, const Layout& layout);

// Shows a window (where it is, when it is shown already), brings it to the front and makes it
// the active window, so the keys reach it also where no window manager activates it. With an
// owner, the window manager is told that the window belongs to it and is kept above it.
void Present(QWidget* window, QWidget* owner = nullptr);

}  // namespace window_style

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

  protected:
    // The window that waits when this one was shown without ShowFor: the one its buttons give
    // control back to.
    virtual QWidget* DefaultWaiting() const { return nullptr; }

  private:
    QPointer<QWidget> waiting_;
    QPointer<QWidget> focus_;
};

// A message window. A close by the window system (the close box, the platform's close key,
// Escape) answers as the window's button does, or the waiting window would stay disabled for good.
class MessageWindow : public AnsweringWindow {
  public:
    using AnsweringWindow::AnsweringWindow;

  protected:
    // The steps of the button that answers the message.
    virtual void Answer() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
