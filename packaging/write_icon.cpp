// Writes the program's icon for the desktop's icon theme, so that the menu shows the same
// picture as the window: a PNG of a given size, or the scalable SVG.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "packaging/icon_art.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE|svg OUTPUT\n", argv[0]);
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    if (std::strcmp(argv[1], "svg") == 0) {
        const QByteArray svg = icon_art::IconSvg();
        if (out.write(svg) != svg.size()) out.cancelWriting();
    } else {
        char* end = nullptr;
        const long size = std::strtol(argv[1], &end, 10);
        const QImage icon = (*end == '\0' && size > 0 && size <= icon_art::kMaxIconSize)
                                ? icon_art::IconAtSize(static_cast<int>(size))
                                : QImage();
        if (icon.isNull()) {
            std::fprintf(stderr, "%s: size %s is not between 1 and %d\n", argv[0], argv[1],
                         icon_art::kMaxIconSize);
            return 2;
        }
        if (!icon.save(&out, "PNG")) out.cancelWriting();
    }
    if (!out.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
