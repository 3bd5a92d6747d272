// Draws what the program's own drawing code makes of a list of functions and compares it with a
// picture the running program gave away: the clipboard's PNG, or the main window as the X server
// shows it. Prints the number of differing pixels; exits 1 when any differ, 2 on bad input.
//
//   expected_picture clipboard PNG BACKGROUND TEXT...
//   expected_picture window WINDOW-ID BACKGROUND TEXT...
//
// BACKGROUND is the main window's colour as the program stores it (red in the low byte), for
// example 0x808000 for teal.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/canvas.h"
#include "main/plot_area.h"
#include "main/plotting.h"
#include "windows/rules/state.h"

namespace {

constexpr int kClientHeight = 387;  // the main window below its menu bar
constexpr int kGraphLeft = 8;
constexpr int kGraphTop = 40;

int Usage() {
    std::fprintf(stderr,
                 "usage: expected_picture clipboard PNG BACKGROUND TEXT...\n"
                 "       expected_picture window WINDOW-ID BACKGROUND TEXT...\n");
    return 2;
}

bool ParseNumber(const char* text, unsigned long long& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 0);
    return end != text && *end == '\0';
}

// A null image when a text does not plot to the end: the scenario itself would be wrong.
QImage ExpectedBitmap(plotaris::Colour background, const std::vector<std::string>& texts) {
    plotaris::Canvas canvas(plotaris::W, plotaris::H);
    plotaris::Scale = 200;
    plotaris::DrawAxes(canvas, '.');
    for (const std::string& text : texts) {
        const plotaris::PlotResult result = plotaris::PlotFunction(canvas, text, background);
        if (result.outcome != plotaris::PlotOutcome::Completed) {
            std::fprintf(stderr, "expected_picture: \"%s\" does not plot\n", text.c_str());
            return QImage();
        }
    }
    return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

// The window shows the bitmap with the colour of its bottom-left pixel left out, so the
// window's own colour stands in for it.
QImage AsShownOn(const QImage& bitmap, plotaris::Colour background) {
    QImage shown = bitmap;
    const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
    const QRgb fill = plotaris::ToQRgb(background);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == key) shown.setPixel(x, y, fill);
        }
    }
    return shown;
}

// Compares `actual` at (left, top) with `expected`; reports the first difference.
long long CountDifferences(const QImage& actual, int left, int top, const QImage& expected,
                           const char* what) {
    long long differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb got = actual.pixel(left + x, top + y) & 0xFFFFFFu;
            const QRgb want = expected.pixel(x, y) & 0xFFFFFFu;
            if (got == want) continue;
            if (differing == 0)
                std::printf("%s: first difference at %d,%d: #%06x, expected #%06x\n", what, x, y,
                            got, want);
            ++differing;
        }
    }
    return differing;
}

int Report(long long differing, const char* what) {
    std::printf("%s: %lld differing pixels\n", what, differing);
    return differing == 0 ? 0 : 1;
}

int CompareClipboard(const char* path, const QImage& bitmap) {
    const QImage got = QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
    if (got.isNull()) {
        std::fprintf(stderr, "expected_picture: cannot read %s\n", path);
        return 2;
    }
    if (got.size() != bitmap.size()) {
        std::printf("clipboard: picture is %dx%d, expected %dx%d\n", got.width(), got.height(),
                    bitmap.width(), bitmap.height());
        return 1;
    }
    const long long differing = CountDifferences(got, 0, 0, bitmap, "clipboard");
    if (differing != 0) bitmap.save(QString::fromLocal8Bit(path) + ".expected.png");
    return Report(differing, "clipboard");
}

int CompareWindow(WId window, const QImage& bitmap, plotaris::Colour background) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage got =
        screen ? screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32)
               : QImage();
    if (got.isNull() || got.width() < kGraphLeft + bitmap.width() || got.height() < kClientHeight) {
        std::printf("window: cannot grab a main window from window 0x%llx (%dx%d)\n",
                    static_cast<unsigned long long>(window), got.width(), got.height());
        return 1;
    }
    const int clientTop = got.height() - kClientHeight;
    const QImage expected = AsShownOn(bitmap, background);
    long long differing =
        CountDifferences(got, kGraphLeft, clientTop + kGraphTop, expected, "window picture");

    // The margin left of the picture is the window itself.
    QImage margin(kGraphLeft, bitmap.height(), QImage::Format_RGB32);
    margin.fill(plotaris::ToQRgb(background));
    differing += CountDifferences(got, 0, clientTop + kGraphTop, margin, "window margin");
    if (differing != 0) {
        got.save(QStringLiteral("window-grab.png"));
        expected.save(QStringLiteral("window-expected.png"));
    }
    return Report(differing, "window");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string mode = argv[1];
    unsigned long long background = 0;
    if ((mode != "clipboard" && mode != "window") || !ParseNumber(argv[3], background) ||
        background > 0xFFFFFF)
        return Usage();
    unsigned long long window = 0;
    if (mode == "window" && !ParseNumber(argv[2], window)) return Usage();

    // The reference is drawn off screen; only the window grab needs the X server.
    qputenv("QT_QPA_PLATFORM", mode == "window" ? "xcb" : "offscreen");
    QGuiApplication app(argc, argv);

    const std::vector<std::string> texts(argv + 4, argv + argc);
    const QImage bitmap = ExpectedBitmap(static_cast<plotaris::Colour>(background), texts);
    if (bitmap.isNull()) return 2;
    if (mode == "clipboard") return CompareClipboard(argv[2], bitmap);
    return CompareWindow(static_cast<WId>(window), bitmap,
                         static_cast<plotaris::Colour>(background));
}
