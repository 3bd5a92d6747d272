// Saves what an X window shows as a PNG: the screenshots of the software centre and of the
// install check are taken from the real program with it, no image tool needed.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID OUTPUT.png\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (*end != '\0' || id == 0) {
        std::fprintf(stderr, "%s: %s is not a window id\n", argv[0], argv[1]);
        return 2;
    }
    // Only the X server holds the other program's window.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(id));
    if (shot.isNull()) {
        std::fprintf(stderr, "%s: cannot read window %s\n", argv[0], argv[1]);
        return 1;
    }
    if (!shot.toImage()
             .convertToFormat(QImage::Format_RGB32)
             .save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
