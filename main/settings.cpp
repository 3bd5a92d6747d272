#include "main/settings.h"

#include "main/file_writing.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

std::string SettingsPathBytes() {
    return plotaris::SettingsPath(plotaris::StartDir);
}

QString SettingsFilePath() {
    return ShownPath(SettingsPathBytes());
}

void ReadSettings(Tmw* window) {
    // The folder's own bytes: its name need not be valid in any encoding.
    std::string dir;
    for (std::size_t size = 256; dir.empty(); size *= 2) {
        std::string buffer(size, '\0');
        if (getcwd(buffer.data(), buffer.size())) {
            dir = buffer.c_str();
        } else if (errno != ERANGE) {
            break;
        }
    }
    plotaris::StartDir = plotaris::WithSeparator(dir);

    // A link another user planted, a pipe, a device or a file this user may not change is passed
    // over like a missing file.
    // One byte more than a record, to tell a longer file.
    const plotaris::files::ReadResult file =
        plotaris::files::ReadRegularFile(SettingsPathBytes(), {.limit = plotaris::kSettingsSize + 1,
                                                               .prefixOnly = true,
                                                               .trustedLinksOnly = true,
                                                               .mustBeWritable = true});
    using plotaris::files::Status;
    if (file.outcome.status == Status::Failed && file.outcome.created) {
        ReportFileOutcome("Cannot read file", SettingsFilePath(), file.outcome);
        return;
    }
    if (file.outcome.status != Status::Ok) return;

    const std::size_t read = std::min(file.bytes.size(), plotaris::kSettingsSize);
    std::copy_n(file.bytes.begin(), read, plotaris::SettingsRecord.begin());
    if (!plotaris::HasSettingsMarker(plotaris::SettingsRecord)) return;
    const std::optional<plotaris::Settings> settings =
        plotaris::DecodeSettings(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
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

    const plotaris::files::Outcome o = plotaris::files::ReplaceFile(
        SettingsPathBytes(),
        std::string_view(reinterpret_cast<const char*>(plotaris::SettingsRecord.data()),
                         plotaris::SettingsRecord.size()));
    // A file that cannot be created, a read-only one, a link another user planted or anything
    // but a regular file is left as it is without a word; only a failed write is reported.
    if (o.status == plotaris::files::Status::Failed && o.created) {
        ReportFileOutcome("Cannot write file", SettingsFilePath(), o);
        return false;
    }
    return true;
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
