// Placing top-level windows where the settings file or the window tables put them.
#include "windows/window_placement.h"

#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "windows/rules/placement.h"

namespace {

// The outer size of a window, also before its first showing, when the size may still wait on its
// layout and the frame is not known yet.
QSize FrameSize(const QWidget* window) {
    QSize size = window->size();
    if (!window->testAttribute(Qt::WA_Resized) && window->sizeHint().isValid())
        size = window->sizeHint();
    return size + (window->frameGeometry().size() - window->geometry().size());
}

}  // namespace

void KeepOnScreen(QWidget* window) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    const QRect frame(window->pos(), FrameSize(window));
    const QPoint place = placement::ReachablePosition(frame, areas);
    if (place != frame.topLeft()) window->move(place);
}

void KeepFramePosition(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!handle || !window->testAttribute(Qt::WA_Moved)) return;
    handle->setFramePosition(window->pos());
}
