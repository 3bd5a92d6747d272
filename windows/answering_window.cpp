// Windows that wait on each other and the windows they wait on.
#include "windows/answering_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "windows/window_style.h"

namespace {

constexpr int kReactivateAfterMs = 150;

// Tells the window manager that `window` belongs to `owner`, which keeps it above its owner and
// on its desktop. Only a window manager has use for it; the test platform, which has none, would
// not give the owned window the focus on activation.
void SetOwner(QWidget* window, QWidget* owner) {
    QWindow* ownerHandle = owner->window()->windowHandle();
    if (!ownerHandle || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    // Qt makes a window without a parent transient for a hidden window of its own; the window
    // manager would then keep it above nothing the user sees.
    window->winId();
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(ownerHandle);
}

}  // namespace

AnsweringWindow::AnsweringWindow(QWidget* parent) : QWidget(parent) {}

void AnsweringWindow::HandBack() {
    hide();
    emit Answered();
}

void ButtonAnsweredWindow::closeEvent(QCloseEvent* event) {
    // A hidden window has been answered already; its waiting window may wait on another now.
    if (isVisible()) Answer();
    event->accept();
}

void ButtonAnsweredWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

WaitingWindow::WaitingWindow(QWidget* window, QWidget* focus)
    : QObject(window), window_(window), focus_(focus) {
    window->installEventFilter(this);
}

void WaitingWindow::WaitsOn(AnsweringWindow* answering) {
    answering_.emplace_back(answering);
    connect(answering, &AnsweringWindow::Shown, this, &WaitingWindow::Wait);
    connect(answering, &AnsweringWindow::Answered, this, &WaitingWindow::Answered);
}

void WaitingWindow::Ask(AnsweringWindow* answering) {
    Wait();
    if (window_) SetOwner(answering, window_);
    window_style::Present(answering);
}

void WaitingWindow::Wait() {
    if (window_) window_->setEnabled(false);
}

AnsweringWindow* WaitingWindow::WaitedOn() const {
    for (const QPointer<AnsweringWindow>& answering : answering_) {
        if (answering && answering->isVisible()) return answering;
    }
    return nullptr;
}

void WaitingWindow::Answered() {
    if (!window_ || WaitedOn()) return;
    window_->setEnabled(true);
    // Without a window manager nothing activates the waiting window again by itself. A window
    // manager, for its part, may give the focus to the window on top (openbox: the value window,
    // which stays on top) once it has seen the answered one go, after our request: asked again
    // then.
    QWidget* top = window_->window();
    top->activateWindow();
    std::vector<QPointer<QWidget>> shownBefore;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && other != top) shownBefore.emplace_back(other);
    }
    QTimer::singleShot(kReactivateAfterMs, this, [this, shownBefore] {
        QWidget* window = window_ ? window_->window() : nullptr;
        if (!window || !window->isVisible() || !window->isEnabled() ||
            QApplication::activeModalWidget() || WaitedOn())
            return;
        // Only a window on top that was there already took the focus; one the user opened
        // since keeps it.
        QWidget* active = QApplication::activeWindow();
        const bool wasThere = active && std::find(shownBefore.begin(), shownBefore.end(), active) !=
                                            shownBefore.end();
        if (!active || (wasThere && (active->windowFlags() & Qt::WindowStaysOnTopHint)))
            window->activateWindow();
    });
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
    emit ControlBack();
}

bool WaitingWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on the waiting window brings the window it waits on to the keys instead.
    if (watched == window_ && event->type() == QEvent::WindowActivate && !window_->isEnabled()) {
        if (AnsweringWindow* answering = WaitedOn()) window_style::Present(answering);
    }
    return QObject::eventFilter(watched, event);
}
