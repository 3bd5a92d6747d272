#include "main/seams.h"

#include <QFileDialog>
#include <QMessageBox>

namespace seams {

namespace {

void RealErrorBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void RealPlatformError(const QString& text) {
    RealErrorBox(QStringLiteral("Plotaris"), text);
}

QString RealSaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString RealOpenFileName(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

}  // namespace

std::function<void(const QString&, const QString&)> ErrorBox = RealErrorBox;
std::function<void(const QString&)> PlatformError = RealPlatformError;
std::function<QString(QWidget*, const QString&, const QString&)> SaveFileName = RealSaveFileName;
std::function<QString(QWidget*, const QString&, const QString&)> OpenFileName = RealOpenFileName;

void RestoreDefaults() {
    ErrorBox = RealErrorBox;
    PlatformError = RealPlatformError;
    SaveFileName = RealSaveFileName;
    OpenFileName = RealOpenFileName;
}

}  // namespace seams
