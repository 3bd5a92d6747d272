#include "windows/window_style.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace window_style {

QFont SmallFont() {
    // fontconfig maps "Arial" onto a metric-compatible face, which keeps the wrapped help texts
    // inside their boxes.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont MessageFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return static_cast<char>(point[0].unicode());
    return '.';
}

void Apply(QWidget* window, const Layout& layout) {
    Qt::WindowFlags flags = layout.frame == Frame::kDialog ? Qt::Dialog : Qt::Window;
    // Customising drops the minimise and maximise buttons; only the ones named here remain.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (layout.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (layout.staysOnTop) flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(layout.caption);
    window->setFont(SmallFont());
    window->setFixedSize(layout.client);
    window->move(layout.position);
    // These windows answer or explain; closing one must never end the run.
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

}  // namespace window_style

void MessageWindow::closeEvent(QCloseEvent* event) {
    // A hidden window has been answered already; its waiting window may belong to another now.
    if (isVisible()) Answer();
    event->accept();
}

void MessageWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
