#pragma once

#include <QPoint>
#include <QString>
#include <optional>
#include <string>

#include "lists/file_access.h"
#include "lists/settings_record.h"
#include "resources/palette.h"

// The settings file in the start directory: the main window's and the value window's positions
// and the main window's background colour, kept between runs. The glue between the settings
// record's byte rules and the windows, beside the list file's (function_list_io).

// Sets the start directory, then reads the settings file. Valid settings are returned (and
// SettingsLoaded set) for the main window to take its position and colour from. A file that is
// missing or cannot be opened for writing too is passed over silently.
std::optional<plotaris::Settings> ReadSettings();

// Writes the settings file at the main window's close: its position and colour, and the value
// window's position when there is one. Returns false when a write failed (and was reported): the
// close is then refused. A file that cannot be created, or a read-only one, is left as it is
// without a word, and the close goes on.
bool WriteSettings(QPoint main, plotaris::Colour colour, std::optional<QPoint> valueWindow);

// The settings file's path: the start directory and the file name, as the platform names files and
// as shown.
plotaris::files::Path SettingsNativePath();
QString SettingsFilePath();
