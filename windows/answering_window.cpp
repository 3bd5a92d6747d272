// Windows that wait on each other and the windows they wait on.
#include "windows/answering_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "windows/window_style.h"

namespace {

constexpr int kReactivateAfterMs = 150;

std::vector<AnsweringWindow*>& AllAnswering() {
    static std::vector<AnsweringWindow*> windows;
    return windows;
}

}  // namespace

AnsweringWindow::AnsweringWindow(QWidget* parent) : QWidget(parent) {
    AllAnswering().push_back(this);
}

AnsweringWindow::~AnsweringWindow() {
    auto& all = AllAnswering();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

AnsweringWindow* AnsweringWindow::WaitedOnBy(const QWidget* waiting) {
    for (AnsweringWindow* window : AllAnswering()) {
        const QWidget* its = window->waiting_ ? window->waiting_.data() : window->DefaultWaiting();
        if (window->isVisible() && its == waiting) return window;
    }
    return nullptr;
}

void AnsweringWindow::ShowFor(QWidget* waiting, QWidget* focus) {
    waiting_ = waiting;
    focus_ = focus;
    waiting->setEnabled(false);
    window_style::Present(this, waiting);
}

bool AnsweringWindow::HandBack() {
    const QPointer<QWidget> waiting = waiting_ ? waiting_.data() : DefaultWaiting();
    const QPointer<QWidget> focus = focus_;
    waiting_ = nullptr;
    focus_ = nullptr;
    hide();
    if (!waiting) return false;
    for (const AnsweringWindow* other : AllAnswering()) {
        if (other != this && other->isVisible() && other->waiting_ == waiting) return false;
    }
    waiting->setEnabled(true);
    // Without a window manager nothing activates the waiting window again by itself. A window
    // manager, for its part, may give the focus to the window on top (openbox: the value window,
    // which stays on top) once it has seen this one go, after our request: asked again then.
    waiting->window()->activateWindow();
    std::vector<QPointer<QWidget>> shownBefore;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != waiting->window()) shownBefore.emplace_back(top);
    }
    QTimer::singleShot(kReactivateAfterMs, waiting, [waiting, shownBefore] {
        QWidget* window = waiting ? waiting->window() : nullptr;
        if (!window || !window->isVisible() || !window->isEnabled() ||
            QApplication::activeModalWidget() || AnsweringWindow::WaitedOnBy(waiting))
            return;
        // Only a window on top that was there already took the focus; one the user opened
        // since keeps it.
        QWidget* active = QApplication::activeWindow();
        const bool wasThere = active && std::find(shownBefore.begin(), shownBefore.end(), active) !=
                                            shownBefore.end();
        if (!active || (wasThere && (active->windowFlags() & Qt::WindowStaysOnTopHint)))
            window->activateWindow();
    });
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    if (auto* w = dynamic_cast<WaitingWindow*>(waiting.data())) w->ControlBack();
    return true;
}

void ButtonAnsweredWindow::closeEvent(QCloseEvent* event) {
    // A hidden window has been answered already; its waiting window may belong to another now.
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
