/*
 * The tests compare the texts Qt itself supplies to dialogs, menus and buttons with tables of
 * English sources and their Lithuanian forms. QtTextsTest installs the translation once, before
 * its first test. One test then asks the translator directly, while the others build a real
 * widget, collect its texts into a set and compare that with a table or a single expected text.
 * The last test stands apart: it starts the whole program and looks at the fonts its dialogs get,
 * not at their words.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "lists/ui/picture_export.h"
#include "main/translation.h"
#include "tests/support/program_fixture.h"
#include "tests/windows/dialog_texts.h"
#include "windows/questions.h"

namespace {

// The rows serve two kinds of check. Tables for texts on screen hold the Lithuanian without its
// mnemonic mark ("Iškirpti"), while the direct lookup expects the raw translation with it
// ("&Iškirpti").
struct Text {
    // Used for the direct lookup alone; the checks of shown texts ignore it.
    const char* context;
    // The exact source text, with its ampersand, placeholders and line breaks, since it is the key
    // of the lookup.
    const char* english;
    const char* lithuanian;
};

// Qt's texts the program's windows show, as the user reads them.
const std::vector<Text> kListDialogTexts = {
    {"QFileDialog", "Look in:", "Ieškoti aplanke:"},
    {"QFileDialog", "File &name:", "Bylos vardas:"},
    {"QFileDialog", "Files of type:", "Bylų tipas:"},
    {"QFileDialog", "Back", "Atgal"},
    {"QFileDialog", "Forward", "Pirmyn"},
    {"QFileDialog", "Parent Directory", "Aukštesnis aplankas"},
    {"QFileDialog", "Create New Folder", "Sukurti naują aplanką"},
    {"QFileDialog", "List View", "Sąrašas"},
    {"QFileDialog", "Detail View", "Išsamiai"},
    {"QFileDialog", "&Rename", "Pervadinti"},
    {"QFileDialog", "&Delete", "Ištrinti"},
    {"QFileDialog", "Show &hidden files", "Rodyti paslėptas bylas"},
    {"QFileDialog", "&New Folder", "Naujas aplankas"},
    {"QFileSystemModel", "Name", "Vardas"},
    {"QFileSystemModel", "Size", "Dydis"},
    {"QFileSystemModel", "Type", "Tipas"},
    {"QFileSystemModel", "Date Modified", "Pakeista"},
    {"QFileSystemModel", "Computer", "Kompiuteris"},
    {"QPlatformTheme", "Cancel", "Atšaukti"},
};
// The accept button depends on the dialog's mode, so its text stays out of the shared table.
const Text kSave = {"QFileDialog", "&Save", "Įrašyti"};
const Text kOpen = {"QFileDialog", "&Open", "Atverti"};
// Expected of the picture dialog alone; the list dialogs are given a caption of their own.
const Text kSaveAs = {"QFileDialog", "Save As", "Įrašyti kaip"};

// "Atšaukti" is Undo here but Cancel in the file dialogs, so each table is compared with the texts
// of its own widget.
const std::vector<Text> kLineEditMenuTexts = {
    {"QLineEdit", "&Undo", "Atšaukti"},
    {"QLineEdit", "&Redo", "Grąžinti"},
    {"QLineEdit", "Cu&t", "Iškirpti"},
    {"QLineEdit", "&Copy", "Kopijuoti"},
    {"QLineEdit", "&Paste", "Įdėti"},
    {"QLineEdit", "Delete", "Ištrinti"},
    {"QLineEdit", "Select All", "Pažymėti viską"},
};

class QtTextsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InstallQtTranslation()); }
    void TearDown() override { questions::RestoreDefaults(); }

    // Each text of the table is on screen in Lithuanian and not in English.
    static void ExpectLithuanian(const QSet<QString>& shown, const std::vector<Text>& table) {
        for (const Text& t : table) {
            SCOPED_TRACE(t.english);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(t.lithuanian)));
            // The English is put into the form the shown texts have. Searching for the raw "Cu&t"
            // would find nothing even with "Cut" on screen, and the check would pass wrongly.
            EXPECT_FALSE(shown.contains(Readable(QString::fromLatin1(t.english))));
        }
    }

    // Each test gets a new fixture and so a new directory. Being empty, it adds no file names to
    // the texts collected from a dialog.
    QTemporaryDir emptyDir;
};

TEST_F(QtTextsTest, TheTranslationTranslatesQtsOwnTexts) {
    const std::vector<Text> table = {
        {"QFileDialog", "File &name:", "Bylos &vardas:"},
        {"QFileDialog", "Save As", "Įrašyti kaip"},
        {"QFileDialog", "&Open", "&Atverti"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
         "Byla %1 jau yra.\nAr norite ją pakeisti?"},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
         "%1\nByla nerasta.\nPatikrinkite, ar teisingai nurodytas bylos vardas."},
        {"QFileSystemModel", "Date Modified", "Pakeista"},
        {"QLineEdit", "Cu&t", "&Iškirpti"},
        {"QWidgetTextControl", "&Copy", "&Kopijuoti"},
        {"QPlatformTheme", "OK", "Gerai"},
        {"QPlatformTheme", "&Yes", "&Taip"},
        {"QPlatformTheme", "&No", "&Ne"},
        {"QScrollBar", "Scroll here", "Slinkti čia"},
    };
    for (const Text& t : table) {
        SCOPED_TRACE(t.english);
        // With no entry found, translate returns the English source, so a missing translation
        // fails here showing that text.
        EXPECT_EQ(QCoreApplication::translate(t.context, t.english),
                  QString::fromUtf8(t.lithuanian));
    }
    // Qt asks for the folder type with a note for translators; the text alone still matches.
    EXPECT_EQ(
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
        QStringLiteral("Aplankas"));
}

TEST_F(QtTextsTest, TheListDialogsShowNoEnglish) {
    ASSERT_TRUE(emptyDir.isValid());
    struct Case {
        bool save;
        Text acceptButton;
    };
    for (const Case& c : {Case{true, kSave}, Case{false, kOpen}}) {
        SCOPED_TRACE(c.save ? "save" : "open");
        QFileDialog dialog(nullptr, QStringLiteral("Funkcijų sąrašo užkrovimas"), emptyDir.path(),
                           QStringLiteral("Funkcijų sąrašai (*.fs)"));
        questions::PrepareListDialog(dialog, c.save);
        dialog.setDirectory(emptyDir.path());
        // A native dialog would be drawn by the platform, without Qt widgets to read texts from.
        ASSERT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        dialog.show();
        // show() merely requests the window; the texts are read once it is really on screen, and a
        // timeout ends the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QSet<QString> shown = VisibleTexts(dialog);
        ExpectLithuanian(shown, kListDialogTexts);
        ExpectLithuanian(shown, {c.acceptButton});
    }
}

TEST_F(QtTextsTest, ThePictureDialogShowsNoEnglish) {
    ASSERT_TRUE(emptyDir.isValid());
    TSavePic dialog(nullptr);
    dialog.setDirectory(emptyDir.path());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QSet<QString> shown = VisibleTexts(dialog);
    ExpectLithuanian(shown, kListDialogTexts);
    ExpectLithuanian(shown, {kSave, kSaveAs});
}

TEST_F(QtTextsTest, ALineEditsContextMenuShowsNoEnglish) {
    QLineEdit edit(QStringLiteral("sin(x)"));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // The caller owns this menu. Declared after edit, it is destroyed before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    ASSERT_TRUE(menu);
    QSet<QString> shown;
    // The actions are read without opening the menu, so no popup has to be handled. Disabled ones
    // count too, such as Undo on a text not yet edited.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) shown.insert(Readable(action->text()));
    ExpectLithuanian(shown, kLineEditMenuTexts);
}

TEST_F(QtTextsTest, AMessageBoxsButtonIsLithuanian) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Plotaris"), QStringLiteral("Klaida"),
                    QMessageBox::Ok);
    const QAbstractButton* ok = box.button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(Readable(ok->text()), QStringLiteral("Gerai"));
}

}  // namespace

namespace {

// Run again by CTest with fontconfig seeing only the faces of fonts-liberation (as a clean
// install with that package alone), where the generic sans-serif is Liberation Mono.
TEST(DialogFaceTest, QtsOwnDialogsAreNeverDrawnMonospaced) {
    // Checks the premise of the special run: were sans-serif not monospaced there, the
    // expectations below could pass without proving anything.
    if (qEnvironmentVariableIsSet("PLOTARIS_LIBERATION_ONLY")) {
        ASSERT_TRUE(QFontInfo(QFont(QStringLiteral("Sans Serif"))).fixedPitch())
            << "this fontconfig does not resolve sans-serif to a monospaced face";
    }
    ProgramRuns runs;
    ASSERT_TRUE(runs.Entered());
    // Must come before the dialog, whose parent mw has to exist by then.
    ProgramRuns::Start();
    {
        // Gone before the main window that owns it.
        QFileDialog dialog(mw, QStringLiteral("Funkcijų sąrašo užkrovimas"));
        questions::PrepareListDialog(dialog, /*save=*/false);
        const QMessageBox box;
        // Covers the application's default, a dialog with the main window as parent and a message
        // box with none, as widgets of different classes may get different fonts.
        for (const QFont& font : {QApplication::font(), dialog.font(), box.font()}) {
            // QFontInfo describes the face actually matched, whereas the QFont holds just what was
            // requested.
            const QFontInfo face(font);
            EXPECT_FALSE(face.fixedPitch()) << face.family().toStdString() << " is monospaced";
        }
    }
    ProgramRuns::End();
    QApplication::setFont(QFont());
}

}  // namespace
