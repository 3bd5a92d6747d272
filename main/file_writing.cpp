/*
 * Feeds a block of bytes to a QSaveFile until all are taken, then commits; a failure goes with its
 * reason to seams::PlatformError and returns false.
 */
#include "main/file_writing.h"

#include <QDir>

#include "main/seams.h"

void ReportFileError(const char* what, const QString& name, const QString& reason) {
    seams::PlatformError(QStringLiteral("%1 \"%2\". %3")
                             .arg(QLatin1String(what), QDir::toNativeSeparators(name), reason));
}

bool WriteAndCommit(QSaveFile& file, const QString& name, const char* data, qint64 size) {
    while (size > 0) {
        const qint64 written = file.write(data, size);
        // Zero counts as failure too, since the loop would otherwise never end.
        if (written <= 0) {
            // Read before cancelWriting, which sets an error text of its own.
            const QString reason = file.errorString();
            file.cancelWriting();
            ReportFileError("Cannot write file", name, reason);
            return false;
        }
        data += written;
        size -= written;
    }
    if (!file.commit()) {
        ReportFileError("Cannot write file", name, file.errorString());
        return false;
    }
    return true;
}
