#pragma once

#include <QSaveFile>
#include <QString>

// The platform's report of a file that cannot be created, opened, read or written: what failed,
// the file's name and the system's reason.
void ReportFileError(const char* what, const QString& name, const QString& reason);

// Writes `size` bytes into `file`, opened unbuffered so that a failed write is seen before the
// commit renames the file into place, then commits. A failure is reported naming the file and
// leaves any earlier file whole.
bool WriteAndCommit(QSaveFile& file, const QString& name, const char* data, qint64 size);
