#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every modal question the program asks goes through these, so tests can answer them.
namespace seams {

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

// Puts back the real dialogs (tests call it in their tear-down).
void RestoreDefaults();

}  // namespace seams
