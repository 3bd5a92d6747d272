#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

class QWidget;
class Tmw;

// The settings file in the start directory: the main window's and the value window's positions
// and the main window's background colour, kept between runs.

// Sets the start directory, then loads a valid settings file into the main window: its position
// and its colour. A file that is missing or cannot be opened for writing too is passed over
// silently. The window is passed in because the global `mw` is set only once its constructor,
// which calls this, has returned.
void ReadSettings(Tmw* window);

// Moves the value window to its stored position when valid settings were read at start.
void PlaceValueWindowFromSettings(QWidget* fv);

// Writes the settings file at the main window's close. Returns false when a write failed (and was
// reported): the close is then refused. A file that cannot be created, or a read-only one, is
// left as it is without a word, and the close goes on.
bool WriteSettings();

// The settings file's path: the start directory and the file name, as the file system's bytes and
// as shown.
std::string SettingsPathBytes();
QString SettingsFilePath();

// Where a window's outer frame may go: unchanged when it overlaps any of the screens (a window
// partly off screen stays), otherwise the nearest place on the nearest screen, so that a window
// stored for a monitor that is gone can still be reached.
QPoint ReachablePosition(const QRect& frame, const QList<QRect>& screens);

// A window placed before its native window was made keeps that point as its outer top-left
// corner: the window system is told the place is the frame's, as the settings file stores it, not
// the client area's, which would move the window by its frame at every start.
void KeepFramePosition(QWidget* window);

// Moves a top-level window onto the nearest screen's available area when it lies wholly outside
// all of them.
void KeepOnScreen(QWidget* window);
