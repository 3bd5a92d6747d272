#pragma once

#include <QFileDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QWidget;

// The program's modal questions: its message boxes and file dialogs. Every one is asked through
// the replaceable functions here, so tests can answer them.

// The picture save dialog SavePic: the one bitmap filter, ".bmp" added to a name typed without an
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

namespace questions {

// A message box with a caption, the text, an error icon and one OK button, owned by no window.
extern std::function<void(const QString& caption, const QString& text)> ErrorBox;
// The platform's general error report: a floating-point or file error, shown with its text.
extern std::function<void(const QString& text)> PlatformError;
// File dialogs; an empty result means the user cancelled. The filter is in Qt's form.
extern std::function<QString(QWidget* parent, const QString& title, const QString& filter)>
    SaveFileName;
extern std::function<QString(QWidget* parent, const QString& title, const QString& filter)>
    OpenFileName;
// The picture save dialog SavePic, with its preview; the name it gives ends in ".bmp" when the
// user typed none.
extern std::function<QString(QWidget* parent)> SavePictureName;

// Puts back the real dialogs and forgets the folders chosen (tests call it in their tear-down).
void RestoreDefaults();

// Qt's file dialogs keep their history in the user's configuration folder. Without a usable one
// (no home, the root as home, a home that is not a writable folder) Qt would take the root of the
// file system for the home; the history is then kept nowhere. Run before the first dialog.
void KeepDialogHistoryInItsPlace();

// A path a dialog gives as the platform names files, for the picture dialog's preview. The
// start-up puts in the program's rule for the files the user chooses (NativePath), which finds a
// name that is not valid text among its folder's entries; until then a name is only converted.
extern std::function<std::filesystem::path(const QString& path)> NativePathOf;

// What the file dialogs remember during a run, whichever dialog (real or a test's) chose.
// NoteChosenFile records a name a dialog gave; a list file's name is also kept for the next save.
enum class ChosenFile { kList, kPicture };
void NoteChosenFile(const QString& path, ChosenFile kind);
// The folder of the file last chosen in this run while it still exists, else the start
// directory.
QString DialogFolder();
// The name, without its folder, of the list file last saved or loaded in this run, else empty.
QString SuggestedListName();

// Qt's own dialogs in every case, so their texts are the program's Lithuanian ones; they open in
// DialogFolder(), and a save of the list suggests SuggestedListName().
void PrepareListDialog(QFileDialog& dialog, bool save);

}  // namespace questions
