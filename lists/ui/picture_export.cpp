#include "lists/ui/picture_export.h"

#include "main/file_writing.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <string_view>

#include "main/main_mw.h"
#include "main/seams.h"

namespace {

constexpr int kPreviewSide = 160;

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
    QImageReader reader(path);
    const QImage image = reader.canRead() ? reader.read() : QImage();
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

void WriteToFile_Click() {
    const QString name = seams::SavePictureName(mw);
    if (name.isEmpty()) return;
    seams::NoteChosenFile(name, seams::ChosenFile::kPicture);

    // Encoded in memory first, so the file only ever sees a whole picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    mw->Canvas().Image().save(&buffer, "BMP");

    WriteUserFile(name,
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WriteToClipboard_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->setImage(mw->Canvas().Image());
}
