// Where a window may be placed on the screens there are.
#include "windows/rules/placement.h"

#include <algorithm>
#include <limits>

namespace placement {

namespace {

long long Gap(int low, int high, int otherLow, int otherHigh) {
    if (high < otherLow) return static_cast<long long>(otherLow) - high;
    if (otherHigh < low) return static_cast<long long>(low) - otherHigh;
    return 0;
}

int Clamp(int start, int length, int areaStart, int areaLength) {
    // A frame larger than the area keeps its title bar and left edge reachable.
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint ReachablePosition(const QRect& frame, const QList<QRect>& screens) {
    const QRect* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty()) continue;
        if (screen.intersects(frame)) return frame.topLeft();
        const long long dx = Gap(frame.left(), frame.right(), screen.left(), screen.right());
        const long long dy = Gap(frame.top(), frame.bottom(), screen.top(), screen.bottom());
        const long long distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    if (!nearest) return frame.topLeft();
    return {Clamp(frame.left(), frame.width(), nearest->left(), nearest->width()),
            Clamp(frame.top(), frame.height(), nearest->top(), nearest->height())};
}

}  // namespace placement
