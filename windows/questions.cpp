// The program's modal questions: message boxes and file dialogs, and their real answers.
#include "windows/questions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QSettings>
#include <cstddef>

#include "lists/file_access.h"
#include "windows/window_style.h"

namespace {

constexpr int kPreviewSide = 160;
// Larger files are not previewed.
constexpr std::size_t kPreviewFileLimit = 64 * 1024 * 1024;

}  // namespace

TSavePic::TSavePic(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("SavePic"));
    // Only Qt's own dialog takes a preview widget.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("Bitmap (*.bmp)"));
    setDefaultSuffix(QStringLiteral("bmp"));

    Preview = new QLabel(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setFixedSize(kPreviewSide, kPreviewSide);
    Preview->setAlignment(Qt::AlignCenter);
    Preview->setFrameShape(QFrame::StyledPanel);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(Preview, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &TSavePic::ShowPreview);
}

void TSavePic::ShowPreview(const QString& path) {
    // The selection may be any file: a pipe would block the dialog and a device never end, so
    // only a regular file of a picture's size is read.
    const plotaris::files::ReadResult file = plotaris::files::ReadRegularFile(
        questions::NativePathOf(path), {.limit = kPreviewFileLimit});
    QImage image;
    if (file.outcome.status == plotaris::files::Status::Ok)
        image.loadFromData(
            QByteArrayView(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())));
    if (image.isNull()) {
        Preview->clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Small pictures are shown as they are, larger ones scaled down to fit.
    if (pixmap.width() > kPreviewSide || pixmap.height() > kPreviewSide)
        pixmap = pixmap.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    Preview->setPixmap(pixmap);
}

namespace questions {

namespace {

QString lastFolder;
QString lastListName;

// The start directory as a dialog can open it. A name that is not valid text does not survive a
// QString, and a dialog given its shown form opens at the root or at Qt's last folder; there the
// process's link to its current directory, which the dialogs do not move, names it in text.
QString StartFolder() {
    const QString current = QDir::currentPath();
#ifdef Q_OS_LINUX
    const QString currentLink = QStringLiteral("/proc/self/cwd");
    if (current.contains(QChar::ReplacementCharacter) && QFileInfo(currentLink).isDir())
        return currentLink;
#endif
    return current;
}

// A question asked from the window that has the keys: the dialog belongs to that window, so the
// window manager keeps it with it (above it, on its desktop) rather than with a hidden window of
// Qt's; and once answered, the keys go back where they were, which without a window manager
// nothing else does.
class Asking {
  public:
    explicit Asking(QWidget* parent)
        : focus_(QApplication::focusWidget()),
          window_(parent ? parent->window() : QApplication::activeWindow()) {}
    ~Asking() {
        if (window_ && window_->isVisible()) window_->activateWindow();
        if (focus_ && focus_->isVisible() && focus_->window() == window_)
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

    QWidget* Owner() const { return window_; }

    int Exec(QDialog& dialog) const {
        // Minimised, it would leave the waiting window with nothing to answer.
        window_style::KeepShown(&dialog);
        return dialog.exec();
    }

  private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> window_;
};

void RealErrorBox(const QString& caption, const QString& text) {
    const Asking asking(nullptr);
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, asking.Owner());
    asking.Exec(box);
}

void RealPlatformError(const QString& text) {
    RealErrorBox(QStringLiteral("Plotaris"), text);
}

QString RealSaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    const Asking asking(parent);
    QFileDialog dialog(asking.Owner(), title, QString(), filter);
    PrepareListDialog(dialog, /*save=*/true);
    if (asking.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString RealOpenFileName(QWidget* parent, const QString& title, const QString& filter) {
    const Asking asking(parent);
    QFileDialog dialog(asking.Owner(), title, QString(), filter);
    PrepareListDialog(dialog, /*save=*/false);
    if (asking.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString RealSavePictureName(QWidget* parent) {
    const Asking asking(parent);
    TSavePic dialog(asking.Owner());
    dialog.setDirectory(DialogFolder());
    if (asking.Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

}  // namespace

std::function<void(const QString&, const QString&)> ErrorBox = RealErrorBox;
std::function<void(const QString&)> PlatformError = RealPlatformError;
std::function<QString(QWidget*, const QString&, const QString&)> SaveFileName = RealSaveFileName;
std::function<QString(QWidget*, const QString&, const QString&)> OpenFileName = RealOpenFileName;
std::function<QString(QWidget*)> SavePictureName = RealSavePictureName;
std::function<std::filesystem::path(const QString&)> NativePathOf = [](const QString& path) {
    return std::filesystem::path(path.toStdU16String());
};

void RestoreDefaults() {
    ErrorBox = RealErrorBox;
    PlatformError = RealPlatformError;
    SaveFileName = RealSaveFileName;
    OpenFileName = RealOpenFileName;
    SavePictureName = RealSavePictureName;
    lastFolder.clear();
    lastListName.clear();
}

void KeepDialogHistoryInItsPlace() {
#ifndef Q_OS_WIN  // there the history lives in the user's registry, not under a home
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (config.startsWith('/')) return;
    QByteArray home = qgetenv("HOME");
    while (home.size() > 1 && home.endsWith('/')) home.chop(1);
    const QFileInfo folder(QFile::decodeName(home));
    if (home.startsWith('/') && home != "/" && folder.isDir() && folder.isWritable()) return;
    // A file can hold no folder, so nothing is ever read or written under it.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
#endif
}

void NoteChosenFile(const QString& path, ChosenFile kind) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    lastFolder = info.absolutePath();
    if (kind == ChosenFile::kList) lastListName = info.fileName();
}

QString DialogFolder() {
    // A folder removed since it was chosen would open an empty view. Qt keeps a last folder of
    // its own too, also one only browsed to, so the start directory is given explicitly.
    if (lastFolder.isEmpty() || !QFileInfo(lastFolder).isDir()) return StartFolder();
    return lastFolder;
}

QString SuggestedListName() {
    return lastListName;
}

void PrepareListDialog(QFileDialog& dialog, bool save) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(DialogFolder());
    if (save) {
        // Replacing a file asks nothing, and no extension is added.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!lastListName.isEmpty()) dialog.selectFile(lastListName);
    } else {
        // A name of a file that does not exist is accepted too; opening it then reports the
        // error.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    dialog.setFileMode(QFileDialog::AnyFile);
}

}  // namespace questions
