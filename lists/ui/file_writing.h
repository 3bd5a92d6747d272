#pragma once

// Writing the files the user names, and the platform's reports when a file cannot be read or
// written.

#include <QString>
#include <string>
#include <string_view>

#include "lists/file_access.h"

// The platform's report of a file that cannot be created, opened, read or written: what failed,
// the file's name and the system's reason.
void ReportFileError(const char* what, const QString& name, const QString& reason);

// The file system's bytes of a path the user chose, on POSIX. Names are not always valid UTF-8, and
// a QString cannot hold such bytes: a folder or file shown with a replacement character is found
// again by its shown name among the folder's entries.
std::string PathBytes(const QString& name);
// A path the user chose as the platform names files: PathBytes on POSIX, UTF-16 on Windows.
plotaris::files::Path NativePath(const QString& name);
// How a path is shown.
QString ShownPath(const plotaris::files::Path& path);

// Writes the whole new content of a file the user chose, by the program's one rule for files
// (plotaris::files::ReplaceFile); a failure is reported naming the file and leaves an earlier
// file whole. False when it failed.
bool WriteUserFile(const QString& name, std::string_view data);

// The report of a failed read or write, as WriteUserFile and the list loader give it.
void ReportFileOutcome(const char* what, const QString& name, const plotaris::files::Outcome& o);
