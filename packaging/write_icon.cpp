// Writes the program's icon as a PNG for the desktop's icon theme, so that the menu shows the
// same picture as the window. The icon is pixel art: a larger size repeats every pixel rather
// than smoothing it, and only whole multiples of its own size are accepted.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "resources/pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    QImage icon = pictures::AppIcon().convertToFormat(QImage::Format_ARGB32);
    const int size = std::atoi(argv[1]);
    if (size <= 0 || size % icon.width() != 0 || icon.width() != icon.height()) {
        std::fprintf(stderr, "%s: size %s is not a whole multiple of %d\n", argv[0], argv[1],
                     icon.width());
        return 2;
    }
    if (size != icon.width())
        icon = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
