/*
 * Runs the function list's save and load commands of the main window against real files: ordinary
 * lists, lists at and over the size bounds, links, pipes, devices, protected files and names that
 * are not UTF-8. The questions hooks record what the program asks or says and return saveAnswer or
 * openAnswer in place of a dialog. Refusals that concern a list's contents or the kind of file
 * arrive in boxes, operating-system failures in platformErrors, and the tests check that the right
 * one is filled and the other stays empty. After each refusal the earlier file and the list must
 * be as they were.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "lists/file_access.h"
#include "lists/function_list_file.h"
#include "lists/list_limits.h"
#include "lists/ui/function_list_io.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_fixture.h"

namespace {

using Items = std::vector<std::string>;
using namespace std::string_literals;

// Checked for equality with the box text, so the wording here and in the program must change
// together.
const QString kNotAList = QStringLiteral("Šitoje byloje nėra funkcijų sąrašo");
// 23 bytes; with its CR LF the closing line takes 25, the figure the size sums below start from.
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

class FunctionListIoTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The lambda reads saveAnswer when it is called, so a test can change the answer between
        // two saves.
        questions::SaveFileName = [this](QWidget* parent, const QString& title, const QString& f) {
            saveCalls.push_back({parent, title, f});
            return saveAnswer;
        };
        questions::OpenFileName = [this](QWidget* parent, const QString& title, const QString& f) {
            openCalls.push_back({parent, title, f});
            return openAnswer;
        };
        questions::ErrorBox = [this](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
        };
    }

    static Items ListItems() {
        Items items;
        for (int i = 0; i < mw->FunctionCount(); ++i) items.push_back(mw->FunctionItem(i));
        return items;
    }
    // Deletes row 0 until none is left, then appends, so the list ends up holding exactly these
    // items in this order.
    static void SetList(const Items& items) {
        while (mw->FunctionCount() > 0) mw->DeleteFunction(0);
        for (const std::string& item : items) mw->AppendFunction(item);
    }
    // Asks for the selected items because a row can be current in Qt without being selected; -1
    // stands for no selection.
    static int SelectedRow() {
        const QList<QListWidgetItem*> selected = mw->Flist->selectedItems();
        return selected.isEmpty() ? -1 : mw->Flist->row(selected.first());
    }

    // The text returned on failure keeps a missing file apart from an empty one in a comparison.
    static std::string ReadBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "<cannot open>";
        return file.readAll().toStdString();
    }
    // A failed ASSERT in here returns to the calling test, which then goes on. The file is flushed
    // and closed when the helper returns.
    static void WriteBytes(const QString& path, const std::string& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), bytes.size()), static_cast<qint64>(bytes.size()));
    }

    // A platform error for the file, and nothing else shown.
    void ExpectOnlyAPlatformErrorNaming(const QString& path) const {
        // Ends the helper on a wrong count, so the next line does not index an empty vector. The
        // calling test is not stopped by it.
        ASSERT_EQ(platformErrors.size(), 1u);
        EXPECT_TRUE(platformErrors[0].contains(QDir::toNativeSeparators(path)))
            << platformErrors[0].toStdString();
        EXPECT_TRUE(boxes.empty());
    }

    // A size from /proc/self/status, in kilobytes.
    static long StatusKilobytes(const char* field) {
        // Gives -1 if the file cannot be opened or no line starts with the field.
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f) return -1;
        char line[256];
        long kb = -1;
        while (std::fgets(line, sizeof line, f)) {
            // The field is passed with its colon, as "VmHWM:". strtol then skips the blanks after
            // it and stops at the unit behind the number.
            if (std::strncmp(line, field, std::strlen(field)) == 0)
                kb = std::strtol(line + std::strlen(field), nullptr, 10);
        }
        std::fclose(f);
        return kb;
    }

    // An answer that a test leaves unset acts as a cancelled dialog.
    QString saveAnswer;
    QString openAnswer;
    std::vector<DialogCall> saveCalls;
    std::vector<DialogCall> openCalls;
    std::vector<Message> boxes;
};

TEST_F(FunctionListIoTest, SaveWritesTheItemsAndTheMarkerAndKeepsTheListAndSelection) {
    SetList({"sin(x)", "x^2"});
    mw->Flist->setCurrentRow(1);  // plots x^2, as a user's click would
    ASSERT_EQ(SelectedRow(), 1);
    // copy() makes an image of its own, so later drawing on the canvas cannot alter the one kept
    // for comparison.
    const QImage picture = mw->Canvas().Image().copy();
    saveAnswer = Path("list.fs");
    // 100 bytes are replaced by 38, so a save that did not drop the old tail would be seen.
    WriteBytes(saveAnswer, std::string(100, 'z'));  // replaced without a question

    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);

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
    mw->SaveFlClick();
    EXPECT_EQ(ReadBytes(Path("functions")), kMarker + "\r\n");
    EXPECT_FALSE(QFile::exists(Path("functions.fs")));
}

TEST_F(FunctionListIoTest, SavedListLoadsBackAsTheSameItemsWithoutSelectionOrPlot) {
    // The marker is also an item here, and there are empty, repeated, non-UTF-8 and incomplete
    // ones. All come back unchanged, because a line equal to the marker closes the list only when
    // it is the last one.
    const Items items = {
        "sin(x)", "", "SIN(X)", "sin(x)", kMarker, "\xe0\xe8\x81\xff", std::string(300, 'x'),
        "x#("};
    SetList(items);
    saveAnswer = Path("all.fs");
    ASSERT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);

    SetList({"cos(x)", "x"});
    // This plots cos(x). What is noted after it must survive the load, which neither plots nor
    // selects anything.
    mw->Flist->setCurrentRow(0);
    const QImage picture = mw->Canvas().Image().copy();
    const int pen = plotaris::PenIndex;
    const QString status = mw->Outcome->currentMessage();
    openAnswer = saveAnswer;
    mw->LoadFlClick();

    EXPECT_EQ(ListItems(), items);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(mw->Canvas().Image(), picture);
    EXPECT_EQ(plotaris::PenIndex, pen);
    EXPECT_EQ(mw->Outcome->currentMessage(), status);
    // The text field still shows the plotted function although its row is gone from the list.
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
    ASSERT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);
    EXPECT_EQ(ReadBytes(saveAnswer).size(), 25u);

    SetList({"x", "x^3"});
    openAnswer = saveAnswer;
    mw->LoadFlClick();
    EXPECT_EQ(mw->FunctionCount(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FunctionListIoTest, FileFromElsewhereWithOtherLineEndsLoads) {
    openAnswer = Path("lf.fs");
    // Shows that LF and CR are accepted as line ends and that the zero byte ends the text. The s
    // suffix keeps the zero and what follows it in the string.
    WriteBytes(openAnswer, "sin(x)\nx^2\rabs(x)\n" + kMarker + "\0ignored\r\n"s);
    mw->LoadFlClick();
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x^2", "abs(x)"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FunctionListIoTest, CancelInEitherDialogChangesNothing) {
    SetList({"sin(x)", "x"});
    mw->Flist->setCurrentRow(1);

    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Cancelled);
    mw->LoadFlClick();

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
    // Near misses of the marker line: behind a zero byte, in another case, with a space after it,
    // or followed by an empty line. The first entry is an empty file and the last is binary data.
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

        mw->LoadFlClick();

        EXPECT_EQ(ListItems(), previous);
        // The items return but the selection does not. Where a file is refused before its contents
        // are taken for a list, the row stays selected.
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
    // The folder's own path is the second case: it exists, yet cannot be read as a file.
    for (const QString& path : {Path("missing.fs"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        platformErrors.clear();
        openAnswer = path;
        mw->LoadFlClick();
        ExpectOnlyAPlatformErrorNaming(path);
        EXPECT_EQ(ListItems(), (Items{"sin(x)", "x"}));
        EXPECT_EQ(SelectedRow(), 0);
    }
}

TEST_F(FunctionListIoTest, SaveIntoAMissingFolderIsReportedAndTheListStays) {
    SetList({"sin(x)", "x"});
    mw->Flist->setCurrentRow(0);
    saveAnswer = Path("no such folder/list.fs");

    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Failed);

    ExpectOnlyAPlatformErrorNaming(saveAnswer);
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x"}));
    EXPECT_EQ(SelectedRow(), 0);
    // The save must not create the missing folder either.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FunctionListIoTest, SaveThatFailsPartWayLeavesTheEarlierFileWhole) {
    saveAnswer = Path("list.fs");
    // 28 bytes, under the limit of 64 used below, while the new list would need 202 + 8 + 25 =
    // 235.
    const std::string earlier = "x\r\n" + kMarker + "\r\n";
    WriteBytes(saveAnswer, earlier);
    SetList({std::string(200, 'x'), "sin(x)"});

    // The file size limit makes the write fail even for a user who may write anywhere.
    list_files::SaveResult result = list_files::SaveResult::Saved;
    // result starts as Saved, so the check for Failed also fails if the save never ran. The checks
    // wait until the call is over, when the limit no longer concerns them.
    ASSERT_TRUE(WithFileSizeLimit(64, [&] { result = list_files::SaveFunctionList(*mw, mw); }));

    EXPECT_EQ(result, list_files::SaveResult::Failed);
    ExpectOnlyAPlatformErrorNaming(saveAnswer);
    EXPECT_EQ(ReadBytes(saveAnswer), earlier);
    EXPECT_EQ(ListItems(), (Items{std::string(200, 'x'), "sin(x)"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fs"});
}

TEST_F(FunctionListIoTest, SaveOverAReadOnlyFileIsRefusedAndLeavesItWhole) {
    saveAnswer = Path("locked.fs");
    const std::string earlier = kMarker + "\r\n";
    WriteBytes(saveAnswer, earlier);
    // Root too leaves a file alone that nobody may write.
    ASSERT_TRUE(QFile::setPermissions(saveAnswer, QFile::ReadOwner | QFile::ReadUser));
    SetList({"sin(x)"});

    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Failed);

    ExpectOnlyAPlatformErrorNaming(saveAnswer);
    // Needed although the helper has checked the count: its ASSERT leaves only the helper, and the
    // next line indexes the vector.
    ASSERT_FALSE(platformErrors.empty());
    EXPECT_TRUE(platformErrors[0].contains(QStringLiteral("read-only")))
        << platformErrors[0].toStdString();
    EXPECT_EQ(ReadBytes(saveAnswer), earlier);
    EXPECT_EQ(ListItems(), Items{"sin(x)"});
}

TEST_F(FunctionListIoTest, SaveOverAFileKeepsItsPermissionBits) {
    saveAnswer = Path("shared.fs");
    WriteBytes(saveAnswer, kMarker + "\r\n");
    // 0664 has the group's write bit, which a common umask of 022 would take from a newly created
    // file. A save that replaces the file must therefore copy the mode.
    ASSERT_EQ(chmod(saveAnswer.toLocal8Bit().constData(), 0664), 0);
    SetList({"sin(x)"});
    ASSERT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);
    struct stat st {};
    ASSERT_EQ(stat(saveAnswer.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type from st_mode and keeps the permission bits with set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadBytes(saveAnswer), "sin(x)\r\n" + kMarker + "\r\n");
}

// Neither a copy renamed over the file nor a rewrite in place: the folder and the file both
// refuse (the file rules' seam stands for them, as permissions cannot refuse root).
TEST_F(FunctionListIoTest, SaveWhereTheFolderAndTheFileBothRefuseSaysSoAndChangesNothing) {
    saveAnswer = Path("list.fs");
    const std::string earlier = "x\r\n" + kMarker + "\r\n";
    WriteBytes(saveAnswer, earlier);
    SetList({"sin(x)"});
    // The hook is asked by the name of each call. It fails both ways of saving, making a copy and
    // opening the file itself, with EACCES, and gives a default answer for any other name.
    plotaris::files::seam::SetHook([](std::string_view call) {
        using plotaris::files::seam::Act;
        if (call == "create copy" || call == "open file")
            return plotaris::files::seam::Answer{Act::Fail, EACCES};
        return plotaris::files::seam::Answer{};
    });
    const list_files::SaveResult result = list_files::SaveFunctionList(*mw, mw);
    // Removed before the checks: the hook is global, and a failed ASSERT would otherwise leave it
    // in place for the tests that follow.
    plotaris::files::seam::SetHook(nullptr);

    EXPECT_EQ(result, list_files::SaveResult::Failed);
    // This refusal has a message of its own in a box, so no platform error may appear beside it.
    EXPECT_TRUE(platformErrors.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Plotaris"));
    EXPECT_EQ(
        boxes[0].text,
        QStringLiteral("Bylos „%1“ išsaugoti negalima: aplankas neleidžia jos pakeisti nauja "
                       "byla, o į pačią bylą rašyti neleidžiama. Byla liko tokia, kokia buvo.")
            .arg(QDir::toNativeSeparators(saveAnswer)));
    EXPECT_EQ(ReadBytes(saveAnswer), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fs"});
}

// A link another user planted in a folder of the name, not only its last part, gets the message
// a planted last part gets, in both directions; only root can plant one for the test.
TEST_F(FunctionListIoTest, AStrangersFolderLinkIsNeitherSavedThroughNorLoadedFrom) {
    if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("victim")));
    const QString victim = Path("victim/list.fs");
    const std::string earlier = "x\r\n" + kMarker + "\r\n";
    // Reached through the link, this is the file a save would overwrite; its bytes are checked at
    // the end.
    WriteBytes(victim, earlier);
    const QByteArray link = QFile::encodeName(Path("folderlink"));
    ASSERT_EQ(symlink(QFile::encodeName(Path("victim")).constData(), link.constData()), 0);
    // lchown changes the owner of the link itself, where chown would follow it to the folder. The
    // number only has to differ from root's 0.
    ASSERT_EQ(lchown(link.constData(), 12345, 12345), 0);
    SetList({"sin(x)"});

    saveAnswer = Path("folderlink/list.fs");
    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Failed);
    openAnswer = saveAnswer;
    mw->LoadFlClick();

    // The save reports first and the load second, so the two entries can be told apart by index
    // below. Stopping on another count keeps the indexing in range.
    ASSERT_EQ(platformErrors.size(), 2u);
    EXPECT_EQ(platformErrors[0],
              QStringLiteral("Cannot create file \"%1\". The name is a link that belongs to "
                             "another user.")
                  .arg(saveAnswer));
    EXPECT_EQ(platformErrors[1],
              QStringLiteral("Cannot open file \"%1\". The name is a link that belongs to "
                             "another user.")
                  .arg(saveAnswer));
    EXPECT_EQ(ReadBytes(victim), earlier);
    EXPECT_EQ(ListItems(), Items{"sin(x)"});
}

// Root may create files in any folder, so this runs only as another user (the test command runs
// it so).
TEST_F(FunctionListIoTest, UnprivilegedAWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root may create files in a read-only folder";
    saveAnswer = Path("list.fs");
    // Longer than the new list, 53 bytes against 28, so a rewrite in place that did not shorten
    // the file would leave a tail.
    WriteBytes(saveAnswer, "a much longer earlier list\r\n" + kMarker + "\r\n");
    // Without write permission on the folder no file can be created in it or renamed into it; the
    // file's own permissions still allow writing.
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    SetList({"x"});
    const list_files::SaveResult result = list_files::SaveFunctionList(*mw, mw);
    // Given back before any check, so that the temporary folder can be removed even when one
    // fails.
    chmod(dir.path().toLocal8Bit().constData(), 0700);
    EXPECT_EQ(result, list_files::SaveResult::Saved);
    EXPECT_EQ(ReadBytes(saveAnswer), "x\r\n" + kMarker + "\r\n");
    EXPECT_TRUE(platformErrors.empty());
}

// Files a careless user or another program could offer as a list: each is refused with a message
// saying why, at once, and the list stays as it was.
TEST_F(FunctionListIoTest, HostileFilesAreRefusedAtOnceAndTheListStays) {
    // One byte over the longest item allowed.
    const std::string item(plotaris::kMaxListItemBytes + 1, 'x');
    const std::string fifo = Path("pipe.fs").toStdString();
    // Opening a pipe for reading blocks until someone opens it for writing, so a loader that
    // simply opens the file would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The links belong to the user who runs the test, so the refusal is about what they lead to,
    // not about who owns them.
    ASSERT_EQ(symlink("/dev/zero", Path("zero.fs").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("/dev/urandom", Path("random.fs").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("/dev/null", Path("null.fs").toLocal8Bit().constData()), 0);
    // A list one byte over the bound, and one whose second item is one byte too long.
    std::string large;
    while (large.size() + 27 <= plotaris::kMaxListFileBytes) large += "x\r\n";
    // The loop stops 24 to 26 bytes short of the bound, so 0 to 2 bytes of y bring the file to one
    // byte over it. The 25 taken off are the CR LF and the 23 bytes of the marker, which has no
    // line end after it here.
    large +=
        std::string(plotaris::kMaxListFileBytes + 1 - large.size() - 25, 'y') + "\r\n" + kMarker;
    ASSERT_EQ(large.size(), plotaris::kMaxListFileBytes + 1);
    WriteBytes(Path("large.fs"), large);
    // The item that is too long stands on the second line, and the message has to give that
    // number.
    WriteBytes(Path("long.fs"), "x\r\n" + item + "\r\n" + kMarker + "\r\n");

    // says is a part of the expected message, looked for within the box text.
    struct Case {
        const char* file;
        QString says;
    };
    // A device read whole never ends, so those come last.
    const std::vector<Case> cases = {
        {"null.fs", QStringLiteral("nėra paprasta byla")},
        {"large.fs", QStringLiteral("per didelė funkcijų sąrašui: sąrašo byla gali būti ne "
                                    "didesnė kaip %1 B")
                         .arg(plotaris::kMaxListFileBytes)},
        {"long.fs", QStringLiteral("per ilga funkcija (eilutė Nr. 2): sąrašo funkcija gali būti "
                                   "ne ilgesnė kaip %1 simbolių")
                        .arg(plotaris::kMaxListItemBytes)},
        {"pipe.fs", QStringLiteral("nėra paprasta byla")},
        {"zero.fs", QStringLiteral("nėra paprasta byla")},
        {"random.fs", QStringLiteral("nėra paprasta byla")},
    };
    const Items previous = {"sin(x)", "x"};
    SetList(previous);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Chosen anew for each file. These files are refused without touching the list, so the row
        // must still be selected afterwards.
        mw->Flist->setCurrentRow(1);
        boxes.clear();
        openAnswer = Path(c.file);

        // Should the loader block on the pipe, a writer set free after a while lets the test
        // fail instead of hanging.
        std::atomic<bool> done = false;
        // Waits at most 100 times 50 ms, 5 seconds, and looks at done between the naps. It runs
        // for each file, though only the pipe can need it.
        std::thread watchdog([&] {
            for (int i = 0; i < 100 && !done; ++i) usleep(50000);
            // With a reader waiting, this open releases it and the close then gives it an end of
            // file. O_NONBLOCK makes the open fail instead of blocking the watchdog when no reader
            // is there.
            if (!done) close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        });
        const auto start = std::chrono::steady_clock::now();
        mw->LoadFlClick();
        const auto took = std::chrono::steady_clock::now() - start;
        // Set before the join, which then takes no longer than one nap. The thread must be joined
        // in each round, because destroying a joinable std::thread ends the program.
        done = true;
        watchdog.join();

        // Well under the watchdog's 5 seconds, so a load that had to be rescued still fails the
        // test.
        EXPECT_LT(took, std::chrono::seconds(2));
        EXPECT_EQ(ListItems(), previous);
        EXPECT_EQ(SelectedRow(), 1);
        // Not an ASSERT, so the remaining files are tried even if this one fails; the next line
        // guards the indexing.
        EXPECT_EQ(boxes.size(), 1u);
        if (boxes.empty()) continue;
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Plotaris"));
        EXPECT_TRUE(boxes[0].text.contains(c.says)) << boxes[0].text.toStdString();
    }
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(FunctionListIoTest, ListsAtTheBoundsLoad) {
    // The longest item, and a file exactly as large as allowed.
    const std::string longest(plotaris::kMaxListItemBytes, 'x');
    Items items = {longest};
    // The longest item and the marker, each with its CR LF.
    std::size_t size = longest.size() + 2 + kMarker.size() + 2;
    while (size + 5 <= plotaris::kMaxListFileBytes) {
        // Three characters and a CR LF: 5 bytes in the file.
        items.push_back("x^2");
        size += 5;
    }
    // The last item takes up the bytes still missing, less 2 for its own line end.
    items.push_back(std::string(plotaris::kMaxListFileBytes - size - 2, 'z'));
    openAnswer = Path("bounds.fs");
    // Written without the save command, so this test depends on the loader alone.
    WriteBytes(openAnswer, plotaris::FunctionListFileText(items));
    ASSERT_EQ(ReadBytes(openAnswer).size(), plotaris::kMaxListFileBytes);

    mw->LoadFlClick();

    EXPECT_EQ(ListItems(), items);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(platformErrors.empty());
}

// A list the loader would refuse is never written, and the saving says why.
TEST_F(FunctionListIoTest, ListsThatWouldNotLoadBackAreNotWritten) {
    Items many;
    // An item of 255 bytes takes 257 with its CR LF, and 25 are for the marker line. One is added
    // while the sum still fits, so the last one carries the file over the bound.
    for (std::size_t size = 25; size <= plotaris::kMaxListFileBytes; size += 257)
        many.push_back(std::string(255, 'x'));
    struct Case {
        const char* what;
        Items items;
        QString says;
    };
    // The messages count the items from 1: the line feed is in the second item, the zero byte in
    // the third. The s suffix keeps the zero byte inside the item.
    const std::vector<Case> cases = {
        {"a line feed",
         {"sin(x)", "1e5000*x\nx"},
         QStringLiteral("funkcija Nr. 2 turi eilutės pabaigos")},
        {"a carriage return", {"a\rb"}, QStringLiteral("funkcija Nr. 1 turi eilutės pabaigos")},
        {"a zero byte",
         {"x", "y", "1e5000*x\0x"s},
         QStringLiteral("funkcija Nr. 3 turi eilutės pabaigos arba nulinį simbolį")},
        {"an item too long",
         {std::string(plotaris::kMaxListItemBytes + 1, 'x')},
         QStringLiteral("funkcija Nr. 1 ilgesnė nei %1 simbolių").arg(plotaris::kMaxListItemBytes)},
        {"a file too large", many,
         QStringLiteral("byla būtų didesnė nei %1 B").arg(plotaris::kMaxListFileBytes)},
    };
    saveAnswer = Path("list.fs");
    const std::string earlier = "x\r\n" + kMarker + "\r\n";
    // A good list already stands under the name, and none of the refused saves may replace it.
    WriteBytes(saveAnswer, earlier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetList(c.items);
        boxes.clear();
        EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Failed);
        EXPECT_EQ(ReadBytes(saveAnswer), earlier);
        EXPECT_EQ(ListItems(), c.items);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Plotaris"));
        EXPECT_TRUE(boxes[0].text.contains(c.says)) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("nebūtų galima pakrauti")));
    }
    // The list is refused before the dialog opens, so the user is not asked for a name that would
    // not be used.
    EXPECT_TRUE(saveCalls.empty());
    EXPECT_TRUE(platformErrors.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.fs"});
}

// Items whose list file has exactly `fileBytes` bytes, the longest item first.
Items ItemsFilling(std::size_t fileBytes) {
    // The longest item comes first, so a file made here tests both bounds at once.
    Items items = {std::string(plotaris::kMaxListItemBytes, 'x')};
    std::size_t size = kMarker.size() + 2 + items[0].size() + 2;
    // Each item added takes 5 bytes, and 3 more are kept back so that the last item has at least
    // one character and its CR LF. The loop ends 3 to 7 bytes short, which gives a last item of 1
    // to 5 characters.
    while (size + 5 + 3 <= fileBytes) {
        items.push_back("x^2");
        size += 5;
    }
    items.push_back(std::string(fileBytes - size - 2, 'z'));
    return items;
}

// The bounds as the save command meets them: what it writes at the bounds loads back, and one
// byte over is refused before any file is made.
TEST_F(FunctionListIoTest, SavesAtTheBoundsLoadBackAndOneByteOverIsRefused) {
    // bytes is worked out apart from the items, as a check on them.
    struct Case {
        const char* what;
        Items items;
        std::size_t bytes;  // of the file the items make
        bool saves;
    };
    const std::string longest(plotaris::kMaxListItemBytes, 'x');
    // In the first case the 13 are made up of 8 bytes for the sin(x) line, 3 for the x line and
    // the 2 that end the longest one; the marker line comes on top.
    const std::vector<Case> cases = {
        {"an item of exactly the longest length",
         {"sin(x)", longest, "x"},
         longest.size() + 13 + kMarker.size() + 2,
         true},
        {"a file of exactly the largest size", ItemsFilling(plotaris::kMaxListFileBytes),
         plotaris::kMaxListFileBytes, true},
        {"a file one byte larger", ItemsFilling(plotaris::kMaxListFileBytes + 1),
         plotaris::kMaxListFileBytes + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that the case really sits at its bound before anything is concluded from the
        // save.
        ASSERT_EQ(plotaris::FunctionListFileText(c.items).size(), c.bytes);
        saveAnswer = Path(QStringLiteral("bounds.fs"));
        // The name is used for every case; a file left from the one before would spoil the check
        // that a refused save makes none.
        QFile::remove(saveAnswer);
        SetList(c.items);
        boxes.clear();

        const list_files::SaveResult result = list_files::SaveFunctionList(*mw, mw);

        if (!c.saves) {
            EXPECT_EQ(result, list_files::SaveResult::Failed);
            EXPECT_FALSE(QFile::exists(saveAnswer));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.contains(
                QStringLiteral("byla būtų didesnė nei %1 B").arg(plotaris::kMaxListFileBytes)))
                << boxes[0].text.toStdString();
            continue;
        }
        EXPECT_EQ(result, list_files::SaveResult::Saved);
        EXPECT_EQ(QFileInfo(saveAnswer).size(), static_cast<qint64>(c.bytes));
        // Another list goes in first, so that the items compared below can only have come from the
        // file.
        SetList({"x"});
        openAnswer = saveAnswer;
        mw->LoadFlClick();
        EXPECT_EQ(ListItems(), c.items);
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_TRUE(platformErrors.empty());
}

// Names as the file system holds them: a folder and a file whose names are not UTF-8, chosen in
// the dialog, which can only show them with a replacement character.
TEST_F(FunctionListIoTest, NamesThatAreNotUtf8SaveAndLoad) {
    // The byte E9 alone is Latin-1 and not valid UTF-8. The characters after the escapes are no
    // hex digits; one that was would be read as part of the escape.
    const std::string folder = dir.path().toStdString() + "/lat1_\xe9_dir";
    const std::string file = folder + "/f\xe9.fs";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Reads with the plain C functions, which take the name's bytes as they are. One read of 256
    // bytes is enough for the short lists here.
    auto bytesOf = [&file] {
        std::string bytes;
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            char buffer[256];
            bytes.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
            std::fclose(f);
        }
        return bytes;
    };
    // An earlier list under that name, which the user picks in the dialog to save over.
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fputs(("x\r\n" + kMarker + "\r\n").c_str(), f);
        std::fclose(f);
    }
    SetList({"sin(x)", "x^2"});
    // Decoding puts a replacement character where the byte E9 was, so encoding the string again
    // does not give the real name back. The program has to find the entry all the same.
    saveAnswer = QFile::decodeName(QByteArray::fromStdString(file));
    // The test rests on the name being damaged by decoding, so this is checked first.
    ASSERT_TRUE(saveAnswer.contains(QChar::ReplacementCharacter));

    EXPECT_EQ(list_files::SaveFunctionList(*mw, mw), list_files::SaveResult::Saved);
    // Read under the name's true bytes, so a list saved to a new file with a replacement character
    // in its name would not pass.
    EXPECT_EQ(bytesOf(), "sin(x)\r\nx^2\r\n" + kMarker + "\r\n");

    // Emptied, so the items below must come from the load.
    SetList({});
    openAnswer = saveAnswer;
    mw->LoadFlClick();
    EXPECT_EQ(ListItems(), (Items{"sin(x)", "x^2"}));
    EXPECT_TRUE(platformErrors.empty());
    EXPECT_TRUE(boxes.empty());

    // Qt cannot name these entries to remove them with the temporary folder.
    DIR* d = opendir(folder.c_str());
    while (d) {
        const dirent* e = readdir(d);
        if (!e) break;
        // Leaves out the entries for the folder and its parent, and with them any hidden file.
        if (e->d_name[0] != '.') unlink((folder + "/" + e->d_name).c_str());
    }
    if (d) closedir(d);
    // rmdir removes only an empty folder, so a hidden temporary file left by the save would make
    // this fail.
    EXPECT_EQ(rmdir(folder.c_str()), 0);
}

// Loading the largest allowed file takes memory of a small multiple of the file's size, not of
// whatever a device would give: a few bytes for each byte, plus the list window's own cost for
// each item.
TEST_F(FunctionListIoTest, LoadingALargeFileTakesMemoryOfAFewTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory and shadows all of it";
#endif
    // Few long items make the file's bytes count most, many one-letter items the cost of each row.
    for (const std::size_t length : {std::size_t{255}, std::size_t{1}}) {
        SCOPED_TRACE(length);
        Items items;
        // size already includes the item about to be added, so the file stays within the bound.
        // For length 1 it runs 28, 31, 34 and so on.
        for (std::size_t size = 25 + length + 2; size <= plotaris::kMaxListFileBytes;
             size += length + 2)
            items.push_back(std::string(length, static_cast<char>('a' + items.size() % 26)));
        openAnswer = Path("large.fs");
        WriteBytes(openAnswer, plotaris::FunctionListFileText(items));
        const std::size_t fileSize = ReadBytes(openAnswer).size();
        // The old rows go before the measurement starts, so that freeing them is not mixed up with
        // the load.
        SetList({});

        // The peak resident size starts again from the present one.
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (!clear) GTEST_SKIP() << "no /proc/self/clear_refs";
        // On Linux, writing 5 here sets the peak (VmHWM) back to the memory now resident. Without
        // it, a higher peak from earlier work would hide the growth.
        std::fputs("5", clear);
        std::fclose(clear);
        const long before = StatusKilobytes("VmHWM:");
        mw->LoadFlClick();
        const long grown = StatusKilobytes("VmHWM:") - before;

        // Without the whole list loaded, a small growth would prove nothing.
        ASSERT_EQ(mw->FunctionCount(), static_cast<int>(items.size()));
        // VmHWM is in kilobytes, hence the 1024. A one-letter item takes 3 bytes in the file and
        // so may cost 3 * 12 + 400 = 436 bytes; one of 255 letters may cost 257 * 12 + 400 = 3484.
        EXPECT_LT(grown * 1024, static_cast<long>(12 * fileSize + 400 * items.size()))
            << grown << " kB";
    }
}

}  // namespace
