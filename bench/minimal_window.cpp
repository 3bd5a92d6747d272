// The least a Qt Widgets program does before its first window is shown with the pieces the main
// window has, made the same way (a menu bar with a menu, a line edit, a label): the yardstick for
// the program's own start-up time and memory in bench/startup.sh.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal_window"));
    window.setFixedSize(400, 400);
    auto* menu = new QMenuBar(&window);
    menu->addAction(QStringLiteral("&Brėžti"));
    menu->addMenu(QStringLiteral("&Kita"))->addAction(QStringLiteral("&Didinimas"));
    menu->setGeometry(0, 0, 400, 22);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(8, 40, 250, 22);
    auto* label = new QLabel(QStringLiteral("f(x)="), &window);
    label->move(8, 70);
    window.show();
    return app.exec();
}
