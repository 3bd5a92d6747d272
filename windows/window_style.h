#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

// What the small fixed windows of the program have in common.
namespace window_style {

// The window system's small sans-serif face, 11 px high.
QFont SmallFont();
// The face of the message windows' texts: Times New Roman, 19 px, bold.
QFont MessageFont();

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

// The user's decimal separator, for numbers shown in the general number format.
char DecimalSeparator();

// Makes `window` a top-level window of a fixed client size that cannot be minimised or
// maximised, with the caption, title-bar buttons and first position of `layout`.
void Apply(QWidget* window, const Layout& layout);

}  // namespace window_style

// A message window, which some other window waits on. A close by the window system (the close
// box, the platform's close key, Escape) answers as the window's button does, or the waiting
// window would stay disabled for good.
class MessageWindow : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // The steps of the button that answers the message.
    virtual void Answer() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
