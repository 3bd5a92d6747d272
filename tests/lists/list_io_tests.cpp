/*
 * Runs the save and load commands of the function list against real files in a temporary folder.
 * SetUp builds a main window and replaces the dialog and message hooks in seams with lambdas that
 * record each request and hand back what a test has put in saveAnswer or openAnswer. A test fills
 * the list, sets the answer, calls the command, then compares the file's bytes, the list, the
 * selection and the recorded messages. TearDown takes the hooks out before anything else goes,
 * since the lambdas point into the fixture.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "lists/ui/function_list_io.h"
#include "main/main_mw.h"
#include "main/seams.h"
#include "main/state.h"
#include "tests/support/message_windows.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit8_db1.h"

namespace {

using Items = std::vector<std::string>;
using namespace std::string_literals;

// Compared with the whole text of the box, so a change of wording in the program has to be made
// here too.
const QString kNotAList = QStringLiteral("Šitoje byloje nėra funkcijų sąrašo");
// As the closing line of a saved file it takes 23 bytes and a CR LF, 25 in all.
const std::string kMarker = "Plotaris: function list";

struct DialogCall {
    QWidget* parent;
    QString title;
    QString filter;
};

struct Message {
    QString caption;
    QString text;
};

class FunctionListIoTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { MakeMessageAndHelpWindows(); }
    static void TearDownTestSuite() { DeleteMessageAndHelpWindows(); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // These are global and outlive a test, so they are set before the window is built.
        plotaris::Scale = 200;
        plotaris::PenIndex = 0;
        mw = new Tmw;
        mw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mw));

        // The answer is read when the dialog would open, so a test may set it at any time before
        // the command.
        seams::SaveFileName = [this](QWidget* parent, const QString& title, const QString& f) {
            saveCalls.push_back({parent, title, f});
            return saveAnswer;
        };
        seams::OpenFileName = [this](QWidget* parent, const QString& title, const QString& f) {
            openCalls.push_back({parent, title, f});
            return openAnswer;
        };
        seams::ErrorBox = [this](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        };
        seams::PlatformError = [this](const QString& text) { platformErrors.push_back(text); };
    }
    void TearDown() override {
        seams::RestoreDefaults();
        delete mw;
        mw = nullptr;
        plotaris::PenIndex = 0;
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    static Items ListItems() {
        Items items;
        for (int i = 0; i < mw->FunctionCount(); ++i) items.push_back(mw->FunctionItem(i));
        return items;
    }
    static void SetList(const Items& items) {
        while (mw->FunctionCount() > 0) mw->DeleteFunction(0);
        for (const std::string& item : items) mw->AppendFunction(item);
    }
    // Reads the selection, not the current row: Qt keeps the two apart, and a row can be current
    // without being selected. -1 means that nothing is selected.
    static int SelectedRow() {
        const QList<QListWidgetItem*> selected = mw->Flist->selectedItems();
        return selected.isEmpty() ? -1 : mw->Flist->row(selected.first());
    }

    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // one.
    static std::string ReadBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "<cannot open>";
        return file.readAll().toStdString();
    }
    // ASSERT needs a void function and leaves only this helper when it fails; the calling test
    // goes on. The file is closed, and so flushed, on return.
    static void WriteBytes(const QString& path, const std::string& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), bytes.size()), static_cast<qint64>(bytes.size()));
    }

    // A platform error for the file, and nothing else shown.
    void ExpectOnlyAPlatformErrorNaming(const QString& path) const {
        ASSERT_EQ(platformErrors.size(), 1u);
        EXPECT_TRUE(platformErrors[0].contains(QDir::toNativeSeparators(path)))
            << platformErrors[0].toStdString();
        EXPECT_TRUE(boxes.empty());
    }

    QTemporaryDir dir;
    // Left unset, the answers stand for a cancelled dialog.
    QString saveAnswer;
    QString openAnswer;
    std::vector<DialogCall> saveCalls;
    std::vector<DialogCall> openCalls;
    std::vector<Message> boxes;
    std::vector<QString> platformErrors;
};

TEST_F(FunctionListIoTest, SaveWritesTheItemsAndTheMarkerAndKeepsTheListAndSelection) {
    SetList({"sin(x)", "x^2"});
    mw->Flist->setCurrentRow(1);  // plots x^2, as a user's click would
    ASSERT_EQ(SelectedRow(), 1);
    // A deep copy, so that later drawing on the canvas cannot change the picture it is compared
    // with.
    const QImage picture = mw->Canvas().Image().copy();
    saveAnswer = Path("list.fs");
    // The old file has 100 bytes and the new one 8 + 5 + 25 = 38, so any left-over tail would
    // show.
    WriteBytes(saveAnswer, std::string(100, 'z'));  // replaced without a question

    EXPECT_EQ(SaveFunctionList(), SaveResult::Saved);

    EXPECT_EQ(ReadBytes(saveAnswer), "sin(x)\r\nx^2\r\nPlotaris: function list\r\n");
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x^2"}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(mw->Canvas().Image(), picture);
    ASSERT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(saveCalls[0].parent, mw);
    EXPECT_EQ(saveCalls[0].title, QStringLiteral("Funkcijų sąrašo išsaugojimas"));
    EXPECT_EQ(saveCalls[0].filter, QStringLiteral("Funkcijų sąrašai (*.fs)"));
    EXPECT_TRUE(platformErrors.empty());
    EXPECT_TRUE(boxes.empty());
    // Only the target is left in the folder: no temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fs"});
}

TEST_F(FunctionListIoTest, SaveUsesTheNameAsGivenWithNoExtensionAdded) {
    saveAnswer = Path("functions");
    SaveFlClick();
    EXPECT_EQ(ReadBytes(Path("functions")), kMarker + "\r\n");
    EXPECT_FALSE(QFile::exists(Path("functions.fs")));
}

TEST_F(FunctionListIoTest, SavedListLoadsBackAsTheSameItemsWithoutSelectionOrPlot) {
    // Awkward items: an empty one, a repeated one, one equal to the marker, bytes above 0x7F, a
    // long one and an incomplete expression. The marker may stand among the items because it
    // counts as the marker only on the last line.
    const Items items = {
        "sin(x)", "", "SIN(X)", "sin(x)", kMarker, "\xe0\xe8\x81\xff", std::string(300, 'x'),
        "x#("};
    SetList(items);
    saveAnswer = Path("all.fs");
    ASSERT_EQ(SaveFunctionList(), SaveResult::Saved);

    SetList({"cos(x)", "x"});
    // Selecting the row plots cos(x). The picture, pen and status are taken after that, so a later
    // difference can only come from the load.
    mw->Flist->setCurrentRow(0);
    const QImage picture = mw->Canvas().Image().copy();
    const int pen = plotaris::PenIndex;
    const QString status = mw->Outcome->currentMessage();
    openAnswer = saveAnswer;
    LoadFlClick();

    EXPECT_EQ(ListItems(), items);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(mw->Canvas().Image(), picture);
    EXPECT_EQ(plotaris::PenIndex, pen);
    EXPECT_EQ(mw->Outcome->currentMessage(), status);
    EXPECT_EQ(mw->FunctionText(), "cos(x)");
    ASSERT_EQ(openCalls.size(), 1u);
    EXPECT_EQ(openCalls[0].parent, mw);
    EXPECT_EQ(openCalls[0].title, QStringLiteral("Funkcijų sąrašo užkrovimas"));
    EXPECT_EQ(openCalls[0].filter, QStringLiteral("Funkcijų sąrašai (*.fs)"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(FunctionListIoTest, EmptyListSavesTheMarkerAloneAndLoadsBackEmpty) {
    saveAnswer = Path("empty.fs");
    ASSERT_EQ(SaveFunctionList(), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(saveAnswer).size(), 25u);

    SetList({"x", "x^3"});
    openAnswer = saveAnswer;
    LoadFlClick();
    EXPECT_EQ(mw->FunctionCount(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FunctionListIoTest, FileFromElsewhereWithOtherLineEndsLoads) {
    openAnswer = Path("lf.fs");
    // Lines may end in LF or CR as well, and the text stops at a zero byte, so the marker is still
    // the last line. Without the s suffix the literal itself would be cut at the zero and
    // "ignored" would never reach the file.
    WriteBytes(openAnswer, "sin(x)\nx^2\rabs(x)\n" + kMarker + "\0ignored\r\n"s);
    LoadFlClick();
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x^2", "abs(x)"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FunctionListIoTest, CancelInEitherDialogChangesNothing) {
    SetList({"sin(x)", "x"});
    mw->Flist->setCurrentRow(1);

    EXPECT_EQ(SaveFunctionList(), SaveResult::Cancelled);
    LoadFlClick();

    EXPECT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(openCalls.size(), 1u);
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x"}));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(FunctionListIoTest, FileThatIsNotAListBringsBackThePreviousListAndSaysSo) {
    // Items a list file can hold but a typed text cannot: the previous list must survive them.
    const Items previous = {"sin(x)", "", kMarker, "\x81\xe0", std::string(400, 'y'), ""};
    // In turn: no text, a zero byte before the marker, the marker in another case, with a space
    // after it, with an empty line after it, and binary data.
    const std::vector<std::string> files = {
        "",
        "\0"s + kMarker + "\r\n",
        "a\r\nplotaris: function list\r\n",
        "a\r\n" + kMarker + " \r\n",
        "a\r\n" + kMarker + "\r\n\r\n",
        "\x7f\x45\x4c\x46\x02\x01\x01\0\0\0\xff\xfe"s,
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        SetList(previous);
        mw->Flist->setCurrentRow(0);
        boxes.clear();
        openAnswer = Path("other.txt");
        WriteBytes(openAnswer, bytes);

        LoadFlClick();

        EXPECT_EQ(ListItems(), previous);
        // Bringing the list back does not restore the selection, unlike a file that cannot be
        // opened, where the row stays selected.
        EXPECT_EQ(SelectedRow(), -1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Plotaris"));
        EXPECT_EQ(boxes[0].text, kNotAList);
    }
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(FunctionListIoTest, FileThatCannotBeOpenedIsReportedByNameAndTheListStays) {
    SetList({"sin(x)", "x"});
    mw->Flist->setCurrentRow(0);
    // The second path is the temporary folder itself: it exists, but cannot be opened as a file.
    for (const QString& path : {Path("missing.fs"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        platformErrors.clear();
        openAnswer = path;
        LoadFlClick();
        ExpectOnlyAPlatformErrorNaming(path);
        EXPECT_EQ(ListItems(), (Items{"sin(x)", "x"}));
        EXPECT_EQ(SelectedRow(), 0);
    }
}

TEST_F(FunctionListIoTest, SaveIntoAMissingFolderIsReportedAndTheListStays) {
    SetList({"sin(x)", "x"});
    mw->Flist->setCurrentRow(0);
    saveAnswer = Path("no such folder/list.fs");

    EXPECT_EQ(SaveFunctionList(), SaveResult::Failed);

    ExpectOnlyAPlatformErrorNaming(saveAnswer);
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x"}));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FunctionListIoTest, SaveThatFailsPartWayLeavesTheEarlierFileWhole) {
    saveAnswer = Path("list.fs");
    // 28 bytes, which fit under the limit of 64 set below; the new list needs 202 + 8 + 25 = 235
    // and does not.
    const std::string earlier = "x\r\n" + kMarker + "\r\n";
    WriteBytes(saveAnswer, earlier);
    SetList({std::string(200, 'x'), "sin(x)"});

    // The file size limit makes the write fail even for a user who may write anywhere.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. With the hard one unchanged, the process may raise the soft
    // limit again without privileges.
    small.rlim_cur = 64;
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult result = SaveFunctionList();
    // Put back before any check: the limit holds for the whole process, and an ASSERT that failed
    // first would leave it in force.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, SaveResult::Failed);
    ExpectOnlyAPlatformErrorNaming(saveAnswer);
    EXPECT_EQ(ReadBytes(saveAnswer), earlier);
    EXPECT_EQ(ListItems(), (Items{std::string(200, 'x'), "sin(x)"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fs"});
}

TEST_F(FunctionListIoTest, SaveOverAReadOnlyFileIsRefusedAndLeavesItWhole) {
    saveAnswer = Path("locked.fs");
    const std::string earlier = kMarker + "\r\n";
    WriteBytes(saveAnswer, earlier);
    ASSERT_TRUE(QFile::setPermissions(saveAnswer, QFile::ReadOwner | QFile::ReadUser));
    // For root, access succeeds whatever the write bits say, and then no refusal can be expected.
    if (access(saveAnswer.toLocal8Bit().constData(), W_OK) == 0)
        GTEST_SKIP() << "this user may write to read-only files";
    SetList({"sin(x)"});

    EXPECT_EQ(SaveFunctionList(), SaveResult::Failed);

    ExpectOnlyAPlatformErrorNaming(saveAnswer);
    EXPECT_EQ(ReadBytes(saveAnswer), earlier);
    EXPECT_EQ(ListItems(), Items{"sin(x)"});
}

}  // namespace
