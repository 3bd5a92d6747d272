// The settings file's glue: read when the main window is made, written when it closes.
#include "lists/ui/settings_io.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "lists/file_access.h"
#include "lists/settings_state.h"
#include "lists/ui/file_writing.h"

plotaris::files::Path SettingsNativePath() {
    return plotaris::files::PathOfText(plotaris::SettingsPath(plotaris::StartDir));
}

QString SettingsFilePath() {
    return ShownPath(SettingsNativePath());
}

std::optional<plotaris::Settings> ReadSettings() {
    // The folder as the platform names it (on POSIX its own bytes, which need not be valid in any
    // encoding); a folder that is gone gives no name.
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    plotaris::StartDir =
        plotaris::WithSeparator(error ? std::string() : plotaris::files::TextOfPath(dir));

    // A link another user planted, a pipe, a device or a file this user may not change is passed
    // over like a missing file.
    // One byte more than a record, to tell a longer file.
    const plotaris::files::ReadResult file = plotaris::files::ReadRegularFile(
        SettingsNativePath(), {.limit = plotaris::kSettingsSize + 1,
                               .prefixOnly = true,
                               .trustedLinksOnly = true,
                               .mustBeWritable = true});
    using plotaris::files::Status;
    if (file.outcome.status == Status::Failed && file.outcome.created) {
        ReportFileOutcome("Cannot read file", SettingsFilePath(), file.outcome);
        return std::nullopt;
    }
    if (file.outcome.status != Status::Ok) return std::nullopt;

    const std::size_t read = std::min(file.bytes.size(), plotaris::kSettingsSize);
    std::copy_n(file.bytes.begin(), read, plotaris::SettingsRecord.begin());
    if (!plotaris::HasSettingsMarker(plotaris::SettingsRecord)) return std::nullopt;
    const std::optional<plotaris::Settings> settings =
        plotaris::DecodeSettings(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
    if (settings) plotaris::SettingsLoaded = true;
    return settings;
}

bool WriteSettings(QPoint main, plotaris::Colour colour, std::optional<QPoint> valueWindow) {
    plotaris::Settings settings =
        plotaris::DecodeSettings(plotaris::SettingsRecord).value_or(plotaris::Settings{});
    settings.MainLeft = main.x();
    settings.MainTop = main.y();
    if (valueWindow) {
        settings.FvLeft = valueWindow->x();
        settings.FvTop = valueWindow->y();
    }
    settings.MainColor = colour;
    plotaris::SettingsRecord = plotaris::EncodeSettings(settings, plotaris::SettingsRecord);

    const plotaris::files::Outcome o = plotaris::files::ReplaceFile(
        SettingsNativePath(),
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
