#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// How the program's windows look and are made: the fixed fonts and colours, labels and buttons,
// the small fixed windows' frames, and showing a window with the keys.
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

// What a screen reader is told a window is.
enum class Role { kFrame, kDialog, kAlert };

struct Layout {
    QString caption;
    Frame frame;
    bool closeBox;
    bool staysOnTop;
    QSize client;
    QPoint position;  // outer top-left corner at the first showing
    Role role = Role::kDialog;
};

// Tells assistive technology what kind of window `window` is: the main frame, a dialog, or an
// alert that reports an error. Made before the window's first showing.
void SetRole(QWidget* window, Role role);

// A label of its text's size at (x, y), named as the program's documentation names it. With a
// room, the label is at most that wide and its text narrowed to fit it (FitText).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y,
                  int room = 0);

// `font` narrowed, by stretching its letters, until `text`'s ink and advance fit `width` pixels;
// a text that would need less than `minimumStretch` percent keeps the full width and is cut off.
QFont FittedFont(QFont font, const QString& text, int width, int minimumStretch = 60);
// Narrows a label's text to the label's width, as FittedFont does; run after each new text.
void FitText(QLabel* label);

// A picture at `place`, named as the program's documentation names it.
QLabel* MakePicture(QWidget* parent, const char* name, const QImage& picture, const QRect& place);

// A message window's text in the message font, of its text's size at (x, y), and never beyond
// the window's right edge (FitMessage). The window's size is set first.
QLabel* MakeMessageLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
// Sizes a message window's text anew after a change of it, as MakeMessageLabel does.
void FitMessage(QLabel* label);

// A push button at `place`; with the focus, it takes Enter as well as Space.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& place);

// Makes `window` a top-level window of a fixed client size that cannot be minimised or
// maximised, with the caption, title-bar buttons and first position of `layout`.
void Apply(QWidget* window, const Layout& layout);

// A window manager may minimise a window although it was not offered (openbox does): `window`
// then comes straight back, so that a window that waits on it is never left with nothing to
// answer. Apply does this for the program's own windows.
void KeepShown(QWidget* window);

// Shows a window (where it is, when it is shown already), brings it to the front and makes it
// the active window, so the keys reach it also where no window manager activates it.
void Present(QWidget* window);

}  // namespace window_style
