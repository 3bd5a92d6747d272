// The least a Qt Widgets program does before its first window is shown: the yardstick for the
// program's own start-up time and memory in bench/startup.sh.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal_window"));
    window.show();
    return app.exec();
}
