// The picture export: a bitmap file or the clipboard.
#include "lists/ui/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <string_view>

#include "lists/ui/file_writing.h"
#include "windows/questions.h"

namespace picture_export {

void WritePictureFile(const QImage& picture, QWidget* dialogParent) {
    const QString name = questions::SavePictureName(dialogParent);
    if (name.isEmpty()) return;
    questions::NoteChosenFile(name, questions::ChosenFile::kPicture);

    // Encoded in memory first, so the file only ever sees a whole picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");

    WriteUserFile(name,
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void CopyPicture(const QImage& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->setImage(picture);
}

}  // namespace picture_export
