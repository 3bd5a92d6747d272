#pragma once

#include <QFileDialog>

class QLabel;

// Writing the main window's picture to a bitmap file and copying it to the clipboard.

// The picture save dialog: the one bitmap filter, ".bmp" added to a name typed without an
// extension, no question before an existing file is replaced, and a preview of the selected
// picture file beside the file list.
class TSavePic : public QFileDialog {
    Q_OBJECT

  public:
    explicit TSavePic(QWidget* parent = nullptr);

    QLabel* Preview;

  private:
    void ShowPreview(const QString& path);
};

// Asks for a file name (seams::SavePictureName) and writes the 400 x 320 picture to it as a BMP
// file; a failure is reported naming the file and leaves an earlier file whole.
void WriteToFile_Click();
// Puts the picture on the clipboard; nothing happens, and nothing is said, without a clipboard.
void WriteToClipboard_Click();
