#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where a window may be placed on the screens there are.
namespace placement {

// Where a window's outer frame may go: unchanged when it overlaps any of the screens (a window
// partly off screen stays), otherwise the nearest place on the nearest screen, so that a window
// stored for a monitor that is gone can still be reached.
QPoint ReachablePosition(const QRect& frame, const QList<QRect>& screens);

}  // namespace placement
