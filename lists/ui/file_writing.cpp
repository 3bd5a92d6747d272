// Reports of file errors, the bytes of the paths the user chooses, and writing a file the user
// named.
#include "lists/ui/file_writing.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "windows/questions.h"

namespace {

using plotaris::files::Outcome;
using plotaris::files::Status;

#ifndef _WIN32
// The one entry of the folder shown as `shown`, when exactly one is.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& shown) {
    // The error code overloads report an unreadable folder as no match instead of throwing.
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    // A failed increment makes the iterator equal to the end, so the loop stops as if the folder
    // were finished; the error is therefore tested again after it.
    for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
        const std::string name = entries->path().filename().native();
        // Names are compared as they are shown, not by their bytes. Different byte sequences that
        // cannot be decoded may look the same, so the whole folder is counted and two matches give
        // nothing rather than a guess.
        if (QFile::decodeName(QByteArray::fromStdString(name)) == shown) {
            found = name;
            ++matches;
        }
    }
    if (error || matches != 1) return std::nullopt;
    return found;
}
#endif

// The sentence that ends an error message. Only Failed uses the error number the outcome carries;
// some other states have a fixed errno whose system text says the same. Ok gives an empty text.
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

// All three values go into one arg call, which fills the places in a single pass, so a file name
// that itself contains "%3" is shown as it is.
void ReportFileError(const char* what, const QString& name, const QString& reason) {
    questions::PlatformError(QStringLiteral("%1 \"%2\". %3")
                                 .arg(QLatin1String(what), QDir::toNativeSeparators(name), reason));
}

void ReportFileOutcome(const char* what, const QString& name, const Outcome& o) {
    ReportFileError(what, name, Reason(o));
}

std::string PathBytes(const QString& name) {
#ifdef _WIN32
    // Windows names are UTF-16 (NativePath); their bytes are UTF-8.
    return name.toStdString();
#else
    // Without a replacement character, encoding the name gives its bytes directly and no folder
    // needs to be read.
    if (!name.contains(QChar::ReplacementCharacter)) return QFile::encodeName(name).toStdString();
    // The path is rebuilt part by part, because each lookup needs the real bytes of the folders
    // before it. For "/home/x" the parts are "", "home" and "x", looked up in ".", "/" and
    // "/home".
    const QStringList parts = name.split(QLatin1Char('/'));
    std::string path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // An empty path after the first part means that the name began with a slash, so the folder
        // is the root. A relative name starts in the current directory.
        const std::string folder = i == 0 ? "." : (path.empty() ? "/" : path);
        if (i > 0) path += '/';
        if (part.contains(QChar::ReplacementCharacter)) {
            // With no entry or several that look alike, as for a file yet to be made, the part is
            // encoded as typed below.
            if (const auto entry = EntryShownAs(folder, part)) {
                path += *entry;
                continue;
            }
        }
        path += QFile::encodeName(part).toStdString();
    }
    return path;
#endif
}

plotaris::files::Path NativePath(const QString& name) {
#ifdef _WIN32
    // Windows names are UTF-16, as QString holds them.
    return plotaris::files::Path(QDir::toNativeSeparators(name).toStdWString());
#else
    // Going through PathBytes lets a name with undecodable bytes, chosen as it was shown, still
    // reach its own file.
    return PathBytes(name);
#endif
}

QString ShownPath(const plotaris::files::Path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    // For display: bytes that cannot be decoded show as replacement characters, which PathBytes
    // matches against the folder's entries when the name comes back.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// Returns true only when the outcome is Ok. On any other outcome the user has been shown one
// message before false is returned, so a caller need not report it again.
bool WriteUserFile(const QString& name, std::string_view data) {
    const Outcome o = plotaris::files::ReplaceFile(NativePath(name), data);
    if (o.status == Status::Ok) return true;
    // This state has its own message, which also tells the user that the file is left as it was,
    // and returns before the general report so that only one box appears.
    if (o.status == Status::Unreplaceable) {
        questions::ErrorBox(
            QStringLiteral("Plotaris"),
            QStringLiteral("Bylos „%1“ išsaugoti negalima: aplankas neleidžia jos pakeisti nauja "
                           "byla, o į pačią bylą rašyti neleidžiama. Byla liko tokia, kokia buvo.")
                .arg(QDir::toNativeSeparators(name)));
        return false;
    }
    // The outcome's created flag only picks the wording; the reason comes from its status.
    ReportFileOutcome(o.created ? "Cannot write file" : "Cannot create file", name, o);
    return false;
}
