#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lists/ui/function_list_io.h"
#include "lists/ui/picture_export.h"
#include "main/main_mw.h"
#include "tests/support/program_fixture.h"
#include "windows/questions.h"
#include "windows/rules/state.h"

namespace {

// What a real file dialog looked like while it was shown.
struct Seen {
    bool shown = false;
    QString folder;
    QString typedName;
};

// Answers the next file dialog shown: notes where it opened and what name it suggested, then
// accepts it with `name` in its folder, or cancels it when `name` is empty.
void AnswerNextDialog(Seen& seen, const QString& name) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, &seen, name] {
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
        if (!dialog && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (!dialog) return;
        seen.shown = true;
        seen.folder = dialog->directory().absolutePath();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit) seen.typedName = edit->text();
        if (name.isEmpty() || !edit) {
            dialog->reject();
        } else {
            // Typed into the name box; selectFile() leaves a box that has the focus alone.
            edit->setText(name);
            // As the dialog's accepting button does.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            // A name the dialog refused would leave it open and the test waiting for good.
            if (dialog->isVisible()) dialog->reject();
        }
    });
    timer->start();
}

class DialogFolderTest : public ProgramTest {
  protected:
    static void SetUpTestSuite() {
        ProgramTest::SetUpTestSuite();
        questions::RestoreDefaults();
        realSave = questions::SaveFileName;
        realOpen = questions::OpenFileName;
        realPicture = questions::SavePictureName;
    }

    void SetUp() override {
        ASSERT_TRUE(first.isValid());
        ASSERT_TRUE(second.isValid());
        ProgramTest::SetUp();
        // The folder the run started in.
        start = QDir::currentPath();
        questions::ErrorBox = [](const QString&, const QString&) {};
        questions::PlatformError = [](const QString&) {};
    }

    // The real dialogs, answered as a user would.
    static Seen RealListSave(const QString& name = QString()) {
        Seen seen;
        AnswerNextDialog(seen, name);
        realSave(mw, QStringLiteral("Funkcijų sąrašo išsaugojimas"),
                 QStringLiteral("Funkcijų sąrašai (*.fs)"));
        return seen;
    }
    static Seen RealListLoad() {
        Seen seen;
        AnswerNextDialog(seen, QString());
        realOpen(mw, QStringLiteral("Funkcijų sąrašo užkrovimas"),
                 QStringLiteral("Funkcijų sąrašai (*.fs)"));
        return seen;
    }
    static Seen RealPictureSave() {
        Seen seen;
        AnswerNextDialog(seen, QString());
        realPicture(mw);
        return seen;
    }

    // Chooses through the program's commands, with a dialog that answers `path` at once.
    static void SaveListAs(const QString& path) {
        questions::SaveFileName = [path](QWidget*, const QString&, const QString&) { return path; };
        ASSERT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);
        questions::SaveFileName = realSave;
    }
    static void LoadList(const QString& path) {
        questions::OpenFileName = [path](QWidget*, const QString&, const QString&) { return path; };
        mw->LoadFlClick();
        questions::OpenFileName = realOpen;
    }
    static void WritePictureAs(const QString& path) {
        questions::SavePictureName = [path](QWidget*) { return path; };
        mw->WriteToFile_Click();
        questions::SavePictureName = realPicture;
    }

    static inline decltype(questions::SaveFileName) realSave;
    static inline decltype(questions::OpenFileName) realOpen;
    static inline decltype(questions::SavePictureName) realPicture;

    QTemporaryDir first;
    QTemporaryDir second;
    QString start;
};

TEST_F(DialogFolderTest, BeforeAnyChoiceTheDialogsOpenInTheStartDirectoryWithNoName) {
    for (const Seen& seen : {RealListSave(), RealListLoad(), RealPictureSave()}) {
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.folder, start);
        EXPECT_TRUE(seen.typedName.isEmpty());
    }
}

// A start folder whose name is not valid text, which a QString cannot hold: every dialog opens
// there all the same, neither at the root nor at a folder of an earlier run.
TEST_F(DialogFolderTest, AStartFolderThatIsNotUtf8IsWhereTheDialogsOpen) {
    const std::string folder = dir.path().toStdString() + "/lat1_\xe9_dir";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    Restart();
    const auto real = [](const std::string& path) {
        char* resolved = realpath(path.c_str(), nullptr);
        const std::string result = resolved ? resolved : "(no such folder)";
        std::free(resolved);
        return result;
    };
    for (const Seen& seen : {RealListSave(), RealListLoad(), RealPictureSave()}) {
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(real(QFile::encodeName(seen.folder).toStdString()), real(folder))
            << seen.folder.toStdString();
    }
    // A list saved from there lies in that folder.
    Seen save;
    AnswerNextDialog(save, QStringLiteral("a.fs"));
    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);
    EXPECT_EQ(unlink((folder + "/a.fs").c_str()), 0);

    ASSERT_EQ(chdir(dir.path().toLocal8Bit().constData()), 0);
    EXPECT_EQ(rmdir(folder.c_str()), 0);
}

TEST_F(DialogFolderTest, AListSavedOrLoadedGivesItsFolderToEveryDialogAndItsNameToTheSave) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> choose;
    };
    for (const Case& c : {Case{"saved", SaveListAs}, Case{"loaded", LoadList}}) {
        SCOPED_TRACE(c.what);
        questions::RestoreDefaults();
        const QString list = first.filePath(QStringLiteral("mano sąrašas.fs"));
        SaveListAs(list);  // the file the load then reads
        questions::RestoreDefaults();
        c.choose(list);

        const Seen save = RealListSave();
        EXPECT_EQ(save.folder, first.path());
        EXPECT_EQ(save.typedName, QStringLiteral("mano sąrašas.fs"));
        const Seen load = RealListLoad();
        EXPECT_EQ(load.folder, first.path());
        EXPECT_TRUE(load.typedName.isEmpty()) << "only a save suggests the name";
        const Seen picture = RealPictureSave();
        EXPECT_EQ(picture.folder, first.path());
        EXPECT_TRUE(picture.typedName.isEmpty());
    }
}

TEST_F(DialogFolderTest, APictureWrittenElsewhereMovesTheDialogsThereAndKeepsTheListName) {
    SaveListAs(first.filePath(QStringLiteral("a.fs")));
    WritePictureAs(second.filePath(QStringLiteral("p.bmp")));

    const Seen save = RealListSave();
    EXPECT_EQ(save.folder, second.path());
    EXPECT_EQ(save.typedName, QStringLiteral("a.fs"));

    // Through the real picture dialog: the name typed there gets its extension, the picture is
    // written, and the folder stays the one it was written into.
    Seen picture;
    AnswerNextDialog(picture, QStringLiteral("paveikslas"));
    mw->WriteToFile_Click();
    EXPECT_EQ(picture.folder, second.path());
    EXPECT_TRUE(QFileInfo(second.filePath(QStringLiteral("paveikslas.bmp"))).isFile());
    EXPECT_EQ(RealListLoad().folder, second.path());
}

TEST_F(DialogFolderTest, AFolderRemovedSinceGivesTheStartDirectoryAgain) {
    SaveListAs(first.filePath(QStringLiteral("a.fs")));
    ASSERT_TRUE(first.remove());

    EXPECT_EQ(RealListLoad().folder, start);
    EXPECT_EQ(RealPictureSave().folder, start);
    EXPECT_EQ(RealListSave().typedName, QStringLiteral("a.fs"));
}

// Qt keeps the dialogs' history in the user's configuration folder and fixes that folder at its
// first use in a process, so each case runs this test again in a process of its own, with no
// usable home; there it shows each dialog, and the history must land nowhere near the root.
TEST_F(DialogFolderTest, WithoutAUsableHomeTheDialogsWriteNothingAtTheRoot) {
    if (qEnvironmentVariableIsSet("PLOTARIS_HOMELESS_RUN")) {
        for (const Seen& seen : {RealListSave(), RealListLoad(), RealPictureSave()})
            EXPECT_TRUE(seen.shown);
        return;
    }
    const QString missingHome = first.filePath(QStringLiteral("no such home"));
    struct Case {
        const char* what;
        std::optional<QString> home;
        QString config;  // the folder where Qt would have put it
    };
    const std::vector<Case> cases = {
        {"HOME unset", std::nullopt, QStringLiteral("/.config")},
        {"HOME=/", QStringLiteral("/"), QStringLiteral("/.config")},
        {"HOME a missing folder", missingHome, missingHome + QStringLiteral("/.config")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString conf = c.config + QStringLiteral("/QtProject.conf");
        const bool folderWas = QFileInfo::exists(c.config);
        const bool fileWas = QFileInfo::exists(conf);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("HOME"));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        if (c.home) env.insert(QStringLiteral("HOME"), *c.home);
        env.insert(QStringLiteral("PLOTARIS_HOMELESS_RUN"), QStringLiteral("1"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=DialogFolderTest."
                                  "WithoutAUsableHomeTheDialogsWriteNothingAtTheRoot")});
        ASSERT_TRUE(run.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        if (!fileWas) {
            EXPECT_FALSE(QFileInfo::exists(conf)) << conf.toStdString();
            QFile::remove(conf);
        }
        if (!folderWas) {
            EXPECT_FALSE(QFileInfo::exists(c.config)) << c.config.toStdString();
            QDir(c.config).removeRecursively();
            QDir().rmdir(missingHome);
        }
    }
}

}  // namespace
