/*
 * Runs the program's modal dialogs through replaceable function variables, each first bound to a
 * function here that opens a real Qt dialog. A real one blocks until its dialog closes, and those
 * that ask for a name turn a cancel into an empty string. Assigning another function changes the
 * answer for all later callers until RestoreDefaults binds the real ones again. Its list repeats
 * the initialisers, so a new dialog belongs in both.
 */
#include "main/seams.h"

#include <QFileDialog>
#include <QMessageBox>

#include "lists/ui/picture_export.h"

namespace seams {

namespace {

void RealErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void RealPlatformError(const QString& text) {
    // Goes straight to the real box, so replacing ErrorBox alone does not silence this report.
    RealErrorBox(QStringLiteral("Plotaris"), text);
}

QString RealSaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    // An existing file's name comes back without a question, so a caller that wants a confirmation
    // must ask for it.
    return QFileDialog::getSaveFileName(parent, title, QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString RealOpenFileName(QWidget* parent, const QString& title, const QString& filter) {
    // A name of a file that does not exist is accepted too; opening it then reports the error.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString RealSavePictureName(QWidget* parent) {
    TSavePic dialog(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

}  // namespace

std::function<void(const QString&, const QString&)> ErrorBox = RealErrorBox;
std::function<void(const QString&)> PlatformError = RealPlatformError;
std::function<QString(QWidget*, const QString&, const QString&)> SaveFileName = RealSaveFileName;
std::function<QString(QWidget*, const QString&, const QString&)> OpenFileName = RealOpenFileName;
std::function<QString(QWidget*)> SavePictureName = RealSavePictureName;

void RestoreDefaults() {
    ErrorBox = RealErrorBox;
    PlatformError = RealPlatformError;
    SaveFileName = RealSaveFileName;
    OpenFileName = RealOpenFileName;
    SavePictureName = RealSavePictureName;
}

}  // namespace seams
