// How the program's windows look and are made.
#include "windows/window_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace window_style {

namespace {

constexpr char kRoleProperty[] = "plotarisAccessibleRole";

// Qt tells every plain window "filler" (a client area) to a screen reader; ours say what they are.
QAccessibleInterface* RoleFactory(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(kRoleProperty);
    // Only for the class itself, not again for each of its bases.
    if (!role.isValid() || key != QLatin1String(object->metaObject()->className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetRole(QWidget* window, Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(RoleFactory);
        return true;
    }();
    (void)installed;
    const QAccessible::Role accessible = role == Role::kFrame    ? QAccessible::Window
                                         : role == Role::kDialog ? QAccessible::Dialog
                                                                 : QAccessible::AlertMessage;
    window->setProperty(kRoleProperty, static_cast<int>(accessible));
}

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

QPalette FixedPalette(QColor window) {
    struct Role {
        QPalette::ColorRole role;
        QRgb colour;
    };
    static constexpr Role kRoles[] = {
        {QPalette::WindowText, 0xFF000000},
        {QPalette::Button, kButtonFace},
        {QPalette::Light, 0xFFFFFFFF},
        {QPalette::Midlight, 0xFFE3E3E3},
        {QPalette::Dark, 0xFFA0A0A0},
        {QPalette::Mid, 0xFFA0A0A0},
        {QPalette::Text, 0xFF000000},
        {QPalette::BrightText, 0xFFFFFFFF},
        {QPalette::ButtonText, 0xFF000000},
        {QPalette::Base, 0xFFFFFFFF},
        {QPalette::Shadow, 0xFF696969},
        {QPalette::Highlight, 0xFF0078D7},
        {QPalette::HighlightedText, 0xFFFFFFFF},
        {QPalette::Link, 0xFF0000FF},
        {QPalette::LinkVisited, 0xFF800080},
        {QPalette::AlternateBase, 0xFFF7F7F7},
        {QPalette::ToolTipBase, 0xFFFFFFE1},
        {QPalette::ToolTipText, 0xFF000000},
        {QPalette::PlaceholderText, 0xFF6D6D6D},
    };
    QPalette palette;
    // One colour for all groups: disabled and inactive look as active.
    for (const Role& r : kRoles) palette.setColor(r.role, QColor::fromRgb(r.colour));
    palette.setColor(QPalette::Window, window);
    return palette;
}

void SetColours(QWidget* widget, QColor window) {
    widget->setPalette(FixedPalette(window));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int room) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    if (room > 0 && label->width() > room) {
        label->resize(room, label->height());
        FitText(label);
    }
    return label;
}

QFont FittedFont(QFont font, const QString& text, int width, int minimumStretch) {
    // Only the stretch changes: the face, its size and its spacing stay the caller's.
    for (int stretch = 100; stretch >= minimumStretch; stretch -= 2) {
        font.setStretch(stretch);
        const QFontMetrics metrics(font);
        const QRect ink = metrics.boundingRect(text);
        if (metrics.horizontalAdvance(text) <= width && ink.right() < width && ink.left() >= 0)
            return font;
    }
    // Past hope: cut off at full width rather than squeezed.
    font.setStretch(100);
    return font;
}

void FitText(QLabel* label) {
    const QFont fitted = FittedFont(label->font(), label->text(), label->contentsRect().width());
    if (fitted != label->font()) label->setFont(fitted);
}

QLabel* MakePicture(QWidget* parent, const char* name, const QImage& picture, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setPixmap(QPixmap::fromImage(picture));
    return label;
}

QLabel* MakeMessageLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(MessageFont());
    label->move(x, y);
    FitMessage(label);
    return label;
}

void FitMessage(QLabel* label) {
    // To a few pixels short of the window's right edge, narrowed where the face is wider than
    // the one the windows were laid out for.
    constexpr int kMargin = 4;
    label->setFont(MessageFont());
    label->adjustSize();
    const int room = label->parentWidget()->width() - label->x() - kMargin;
    if (label->width() <= room) return;
    label->resize(room, label->height());
    FitText(label);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    // Outside a dialog this only makes the focused button take Enter; no button answers Enter
    // while it lacks the focus.
    button->setAutoDefault(true);
    return button;
}

namespace {

// A window manager may minimise a window although it was asked not to offer it (openbox does):
// the window comes straight back, or the one that waits on it would be left with nothing to
// answer.
class StayShown : public QObject {
  public:
    explicit StayShown(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowStateChange &&
            (window_->windowState() & Qt::WindowMinimized)) {
            QTimer::singleShot(0, this, [this] {
                if (!window_->isVisible()) return;
                window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
                Present(window_);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
};

}  // namespace

void KeepShown(QWidget* window) {
    new StayShown(window);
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
    SetColours(window, QColor::fromRgb(kButtonFace));
    // A fixed size is passed on as equal smallest and largest sizes, which also rules out
    // maximising.
    window->setFixedSize(layout.client);
    window->move(layout.position);
    // These windows answer or explain; closing one must never end the run.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    SetRole(window, layout.role);
    KeepShown(window);
}

void Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    // The control that had the focus gets it again, as the first one does at the first showing;
    // a window with a transient parent is not always given it on activation.
    QWidget* control = window->focusWidget();
    if (!control) {
        control = window->nextInFocusChain();
        while (control != window && !(control->focusPolicy() & Qt::TabFocus))
            control = control->nextInFocusChain();
    }
    if (control && control != window) control->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace window_style
