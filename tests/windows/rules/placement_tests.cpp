/*
 * Checks that ReachablePosition leaves a window alone while a screen shows any of it, and
 * otherwise moves it onto the nearest screen.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPoint>
#include <QRect>
#include <vector>

#include "windows/rules/placement.h"

namespace {

TEST(ReachablePosition, MovesOnlyWindowsThatNoScreenShows) {
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* what;
        QRect frame;
        QPoint place;
    };
    // A single visible pixel is enough: a 400 by 300 frame at (-399, -299) still covers (0, 0). A
    // lost frame is moved just far enough to fit, so x becomes 1920 + 1280 - 400 = 2800 on the
    // second screen. One too wide to fit is aligned to the left edge.
    const std::vector<Case> cases = {
        {"on a screen", QRect(100, 100, 400, 300), QPoint(100, 100)},
        {"partly off the left", QRect(-20, 100, 400, 300), QPoint(-20, 100)},
        {"one pixel on screen", QRect(-399, -299, 400, 300), QPoint(-399, -299)},
        {"across two screens", QRect(1800, 100, 400, 300), QPoint(1800, 100)},
        {"just off the left", QRect(-400, 100, 400, 300), QPoint(0, 100)},
        {"far right of the second", QRect(30000, 500, 400, 300), QPoint(2800, 500)},
        {"below the second", QRect(2500, 1500, 400, 300), QPoint(2500, 724)},
        {"far above and left", QRect(-30000, -30000, 400, 300), QPoint(0, 0)},
        {"below the first, nearer to it", QRect(100, 1200, 400, 300), QPoint(100, 780)},
        {"larger than the screen", QRect(-5000, 0, 4000, 300), QPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placement::ReachablePosition(c.frame, screens), c.place) << c.what;
    // With no screens there is nowhere to move to, so the position comes back unchanged.
    EXPECT_EQ(placement::ReachablePosition(QRect(-5000, 0, 10, 10), {}), QPoint(-5000, 0));
}

}  // namespace
