#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstring>

#include "main/main_mw.h"
#include "main/startup.h"
#include "main/translation.h"

namespace {

bool PlatformChosen(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!PlatformChosen(argc, argv)) {
        const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        if (!x11 && !wayland) {
            std::fprintf(stderr,
                         "plotaris: no display (DISPLAY and WAYLAND_DISPLAY are empty); run it "
                         "under Xvfb: xvfb-run -a %s\n",
                         argv[0]);
            return 1;
        }
        // Only X11 lets the program place its windows itself; XWayland gives it that on a
        // Wayland desktop, and Wayland itself stays the fallback.
        if (wayland) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }

    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every other window's caption.
    QApplication::setApplicationName(QStringLiteral("Plotaris"));

    // Qt's own dialog texts in Lithuanian, before the first window exists.
    if (!InstallQtTranslation()) std::fprintf(stderr, "plotaris: Qt texts stay untranslated\n");

    CreateWindows();
    mw->show();
    return app.exec();
}
