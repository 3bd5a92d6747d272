// The start-up draws the main window before it makes the other windows, whose faces the first
// window does not need, and handles no input until all ten exist.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "tests/support/program_fixture.h"

namespace {

// Whether a part of the main window was painted while the first of the other windows did not
// exist yet.
class PaintWatch : public QObject {
  public:
    bool paintedAlone = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && mw != nullptr && exps_h == nullptr &&
            watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == mw || mw->isAncestorOf(widget)) paintedAlone = true;
        }
        return false;
    }
};

TEST(StartUp, TheMainWindowIsDrawnBeforeTheOtherWindowsAreMade) {
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramRuns runs;
    ASSERT_TRUE(runs.Entered());
    ASSERT_EQ(exps_h, nullptr);
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    ProgramRuns::Start();
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.paintedAlone);
    EXPECT_TRUE(mw->isVisible());
    for (QWidget* window : AllProgramWindows()) EXPECT_NE(window, nullptr);
}

}  // namespace
