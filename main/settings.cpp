#include "main/settings.h"

#include "main/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>

#include "lists/settings_record.h"
#include "main/main_mw.h"
#include "main/seams.h"
#include "main/state.h"
#include "windows/unit7_fv.h"

namespace {

// The outer size of a window, also before its first showing, when the size may still wait on its
// layout and the frame is not known yet.
QSize FrameSize(const QWidget* window) {
    QSize size = window->size();
    if (!window->testAttribute(Qt::WA_Resized) && window->sizeHint().isValid())
        size = window->sizeHint();
    return size + (window->frameGeometry().size() - window->geometry().size());
}

long long Gap(int low, int high, int otherLow, int otherHigh) {
    if (high < otherLow) return static_cast<long long>(otherLow) - high;
    if (otherHigh < low) return static_cast<long long>(low) - otherHigh;
    return 0;
}

int Clamp(int start, int length, int areaStart, int areaLength) {
    // A frame larger than the area keeps its title bar and left edge reachable.
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QString SettingsFilePath() {
    return QString::fromStdString(plotaris::SettingsPath(plotaris::StartDir));
}

void ReadSettings(Tmw* window) {
    plotaris::StartDir =
        plotaris::WithSeparator(QDir::toNativeSeparators(QDir::currentPath()).toStdString());
    const QString path = SettingsFilePath();

    // A pipe or a device under that name would block the start.
    if (!QFileInfo(path).isFile()) return;
    // Opened for writing as well, so a read-only file is not used.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return;

    auto* record = reinterpret_cast<char*>(plotaris::SettingsRecord.data());
    if (file.read(record, plotaris::kSettingsSize) < 0) {
        ReportFileError("Cannot read file", path, file.errorString());
        return;
    }
    if (!plotaris::HasSettingsMarker(plotaris::SettingsRecord)) return;
    if (file.size() != static_cast<qint64>(plotaris::kSettingsSize)) return;
    const std::optional<plotaris::Settings> settings =
        plotaris::DecodeSettings(plotaris::SettingsRecord);
    if (!settings) return;

    plotaris::SettingsLoaded = true;
    window->move(settings->MainLeft, settings->MainTop);
    KeepOnScreen(window);
    window->SetBackgroundColour(settings->MainColor);
}

void PlaceValueWindowFromSettings(QWidget* fv) {
    if (!plotaris::SettingsLoaded) return;
    const std::optional<plotaris::Settings> settings =
        plotaris::DecodeSettings(plotaris::SettingsRecord);
    if (!settings) return;
    fv->move(settings->FvLeft, settings->FvTop);
    KeepOnScreen(fv);
}

bool WriteSettings() {
    const QString path = SettingsFilePath();
    const QFileInfo info(path);
    // The new file would be renamed over a read-only one, which must stay as it is.
    if (info.exists() && (!info.isFile() || !info.isWritable())) return true;

    QSaveFile file(path);
    // In a directory where no new file can be made, an existing file is rewritten in place.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a failed write is seen before commit() renames the file into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;

    plotaris::Settings settings =
        plotaris::DecodeSettings(plotaris::SettingsRecord).value_or(plotaris::Settings{});
    const QPoint main = mw->pos();
    settings.MainLeft = main.x();
    settings.MainTop = main.y();
    if (Fv) {
        const QPoint fv = Fv->pos();
        settings.FvLeft = fv.x();
        settings.FvTop = fv.y();
    }
    settings.MainColor = mw->BackgroundColour();
    plotaris::SettingsRecord = plotaris::EncodeSettings(settings, plotaris::SettingsRecord);

    return WriteAndCommit(file, path,
                          reinterpret_cast<const char*>(plotaris::SettingsRecord.data()),
                          static_cast<qint64>(plotaris::SettingsRecord.size()));
}

QPoint ReachablePosition(const QRect& frame, const QList<QRect>& screens) {
    const QRect* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty()) continue;
        if (screen.intersects(frame)) return frame.topLeft();
        const long long dx = Gap(frame.left(), frame.right(), screen.left(), screen.right());
        const long long dy = Gap(frame.top(), frame.bottom(), screen.top(), screen.bottom());
        const long long distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    if (!nearest) return frame.topLeft();
    return {Clamp(frame.left(), frame.width(), nearest->left(), nearest->width()),
            Clamp(frame.top(), frame.height(), nearest->top(), nearest->height())};
}

void KeepOnScreen(QWidget* window) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    const QRect frame(window->pos(), FrameSize(window));
    const QPoint place = ReachablePosition(frame, areas);
    if (place != frame.topLeft()) window->move(place);
}

void KeepFramePosition(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!handle || !window->testAttribute(Qt::WA_Moved)) return;
    handle->setFramePosition(window->pos());
}
