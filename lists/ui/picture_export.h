#pragma once

class QImage;
class QWidget;

// Writing the picture to a bitmap file and copying it to the clipboard.
namespace picture_export {

// Asks for a file name (questions::SavePictureName, the dialog owned by `dialogParent`) and
// writes the picture to it as a BMP file; a failure is reported naming the file and leaves an
// earlier file whole.
void WritePictureFile(const QImage& picture, QWidget* dialogParent);
// Puts the picture on the clipboard; nothing happens, and nothing is said, without a clipboard.
void CopyPicture(const QImage& picture);

}  // namespace picture_export
