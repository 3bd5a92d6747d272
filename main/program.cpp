// The program's entry: the platform chosen, the application made, the Qt texts translated, the
// windows created by the start-up, the main window shown, the event loop run.
#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// While the application connects to the display, the toolkit's own words about a display it
// cannot reach give way to one line of the program's, and its abort to exit code 1.
QtMessageHandler toolkitHandler = nullptr;

void ConnectingMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // Only the platform plugin's reports of the failed connection are held back.
        if (!QByteArray(context.category ? context.category : "").startsWith("qt.qpa")) {
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        }
        return;
    }
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray tried = "DISPLAY=" + x11;
    if (!wayland.isEmpty()) tried += " WAYLAND_DISPLAY=" + wayland;
    std::fprintf(stderr,
                 "plotaris: a graphical desktop is needed, and the display could not be opened "
                 "(%s)\n",
                 tried.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!PlatformChosen(argc, argv)) {
        const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        if (!x11 && !wayland) {
            std::fprintf(stderr,
                         "plotaris: a graphical desktop is needed, and none is given (DISPLAY and "
                         "WAYLAND_DISPLAY are empty); run it under Xvfb: xvfb-run -a %s\n",
                         argv[0]);
            return 1;
        }
        // Only X11 lets the program place its windows itself; XWayland gives it that on a
        // Wayland desktop, and Wayland itself stays the fallback.
        if (wayland) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }

    toolkitHandler = qInstallMessageHandler(ConnectingMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    // Only the name: a display name would be appended to every other window's caption.
    QApplication::setApplicationName(QStringLiteral("Plotaris"));

    // Qt's own dialog texts in Lithuanian, before the first window exists.
    if (!InstallQtTranslation()) std::fprintf(stderr, "plotaris: Qt texts stay untranslated\n");

    StartProgram();
    return app.exec();
}
