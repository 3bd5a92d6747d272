// Reports of file errors, the bytes of the paths the user chooses, and writing a file the user
// named.
#include "lists/ui/file_writing.h"

#include <dirent.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <optional>

#include "windows/questions.h"

namespace {

using plotaris::files::Outcome;
using plotaris::files::Status;

// The one entry of the folder shown as `shown`, when exactly one is.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& shown) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    while (const dirent* entry = readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == shown) {
            found = entry->d_name;
            ++matches;
        }
    }
    closedir(dir);
    if (matches != 1) return std::nullopt;
    return found;
}

QString Reason(const Outcome& o) {
    switch (o.status) {
        case Status::ReadOnly:
            return QStringLiteral("The file is read-only.");
        case Status::ForeignLink:
            return QStringLiteral("The name is a link that belongs to another user.");
        case Status::DanglingLink:
            return QStringLiteral("The name is a link to no file.");
        case Status::IsDirectory:
            return QString::fromLocal8Bit(std::strerror(EISDIR)) + QLatin1Char('.');
        case Status::NotRegular:
            return QStringLiteral("It is not a regular file.");
        case Status::Changed:
            return QStringLiteral("The file changed while it was opened.");
        case Status::Unreplaceable:
            return QStringLiteral(
                "The folder does not let the file be replaced, and the file "
                "may not be written.");
        case Status::Missing:
            return QString::fromLocal8Bit(std::strerror(ENOENT)) + QLatin1Char('.');
        case Status::TooLarge:
            return QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('.');
        case Status::Failed:
            return QString::fromLocal8Bit(std::strerror(o.error)) + QLatin1Char('.');
        case Status::Ok:
            break;
    }
    return QString();
}

}  // namespace

void ReportFileError(const char* what, const QString& name, const QString& reason) {
    questions::PlatformError(QStringLiteral("%1 \"%2\". %3")
                                 .arg(QLatin1String(what), QDir::toNativeSeparators(name), reason));
}

void ReportFileOutcome(const char* what, const QString& name, const Outcome& o) {
    ReportFileError(what, name, Reason(o));
}

std::string PathBytes(const QString& name) {
    if (!name.contains(QChar::ReplacementCharacter)) return QFile::encodeName(name).toStdString();
    const QStringList parts = name.split(QLatin1Char('/'));
    std::string path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const std::string folder = i == 0 ? "." : (path.empty() ? "/" : path);
        if (i > 0) path += '/';
        if (part.contains(QChar::ReplacementCharacter)) {
            if (const auto entry = EntryShownAs(folder, part)) {
                path += *entry;
                continue;
            }
        }
        path += QFile::encodeName(part).toStdString();
    }
    return path;
}

QString ShownPath(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

bool WriteUserFile(const QString& name, std::string_view data) {
    const Outcome o = plotaris::files::ReplaceFile(PathBytes(name), data);
    if (o.status == Status::Ok) return true;
    if (o.status == Status::Unreplaceable) {
        questions::ErrorBox(
            QStringLiteral("Plotaris"),
            QStringLiteral("Bylos „%1“ išsaugoti negalima: aplankas neleidžia jos pakeisti nauja "
                           "byla, o į pačią bylą rašyti neleidžiama. Byla liko tokia, kokia buvo.")
                .arg(QDir::toNativeSeparators(name)));
        return false;
    }
    ReportFileOutcome(o.created ? "Cannot write file" : "Cannot create file", name, o);
    return false;
}
