/*
 * Checks that window positions and the main window's colour pass from one run to the next through
 * a 32-byte settings file in a temporary folder. The fixture has already started the windows once,
 * in an empty folder, when a test body begins, so a test that wants a stored file writes it and
 * then restarts, and the new start reads it. WriteSettings() or a real close ends the run, after
 * which the bytes on disk are compared or decoded. The last test needs no window and gives
 * ReachablePosition() a made-up pair of screens.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <cstdint>
#include <optional>

#include "lists/settings_record.h"
#include "program_fixture.h"

namespace {

using plotaris::Settings;

// The place the value window has when no stored settings move it; the tests expect it both on
// screen and in the written file.
const QPoint kFvInitial(236, 284);

// Builds the bytes of a valid file. EncodeSettings() takes bytes 26 and 27 from the previous
// record and not from the settings, so they are planted there.
QByteArray Record(const Settings& settings, std::uint8_t byte26 = 0, std::uint8_t byte27 = 0) {
    plotaris::SettingsBytes previous{};
    previous[26] = byte26;
    previous[27] = byte27;
    const plotaris::SettingsBytes bytes = plotaris::EncodeSettings(settings, previous);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Holds no value when the bytes are not accepted as settings, so callers assert has_value() before
// they read a field.
std::optional<Settings> Decode(const QByteArray& bytes) {
    return plotaris::DecodeSettings(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
}

class SettingsTest : public ProgramTest {
  protected:
    // Built from the temporary folder and not from the current directory, so it still names the
    // same file after a test has changed directory.
    QString SettingsFile() const { return Path(QStringLiteral("plotaris.cfg")); }
    // A missing file also gives an empty array, which is why the tests assert the size before they
    // index into the bytes.
    QByteArray FileBytes() const { return ReadBytes(SettingsFile()); }

    // No stored settings reached the windows: the system's place and colour for the main
    // window, the value window's own place.
    static void ExpectDefaults() {
        EXPECT_FALSE(plotaris::SettingsLoaded);
        // The attribute is set once a window has been given an explicit position; while it is
        // unset the window system chooses the place.
        EXPECT_FALSE(mw->testAttribute(Qt::WA_Moved));
        EXPECT_EQ(mw->BackgroundColour(), plotaris::kTeal);
        EXPECT_EQ(mw->palette().color(QPalette::Window), QColor(0, 128, 128));
        EXPECT_EQ(Fv->pos(), kFvInitial);
    }

    // Writes the file in place of the earlier run's close.
    void StoreAndRestart(const QByteArray& bytes) {
        WriteBytes(SettingsFile(), bytes);
        // The file must be in place before this call, because the start-up half of Restart() is
        // what reads it.
        Restart();
    }
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsStayAndTheCloseWrites32Bytes) {
    ExpectDefaults();
    // The start folder is kept with a trailing separator, so that a file name can follow it
    // directly.
    EXPECT_EQ(QString::fromStdString(plotaris::StartDir),
              QDir::toNativeSeparators(dir.path()) + QDir::separator());
    EXPECT_EQ(SettingsFilePath(), SettingsFile());
    // Looking for the file must not make one.
    EXPECT_FALSE(QFile::exists(SettingsFile()));

    // Taken before the write, since the window system chose this place and the test cannot know it
    // beforehand.
    const QPoint mainAtStart = mw->pos();
    // Where the current directory stands at the close does not matter.
    QDir(dir.path()).mkdir(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("elsewhere"))));
    EXPECT_TRUE(WriteSettings());

    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 32);
    const std::optional<Settings> s = Decode(bytes);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QPoint(s->MainLeft, s->MainTop), mainAtStart);
    // Stored even though the value window was never shown.
    EXPECT_EQ(QPoint(s->FvLeft, s->FvTop), kFvInitial);
    EXPECT_EQ(s->MainColor, plotaris::kTeal);
    // Start() zeroed the record and no file filled it, so the two carried bytes are written as
    // zero.
    EXPECT_EQ(bytes[26], 0);
    EXPECT_EQ(bytes[27], 0);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("elsewhere/plotaris.cfg"))));
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, ColourAndPositionsComeBackAtTheNextStart) {
    // Edges a little off the screen stay as they are, with their sign.
    mw->move(-20, 45);
    mw->SetBackgroundColour(0x0000FF);
    Fv->show();
    Fv->move(300, -20);
    Fv->hide();
    ASSERT_TRUE(WriteSettings());
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 32);
    // A stored -20 is 0xFFEC in 16-bit two's complement, and the low byte comes first: 0xEC, then
    // 0xFF.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]), 0xEC);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[19]), 0xFF);

    Restart();

    EXPECT_TRUE(plotaris::SettingsLoaded);
    EXPECT_EQ(mw->pos(), QPoint(-20, 45));
    EXPECT_EQ(mw->frameGeometry().topLeft(), QPoint(-20, 45));
    EXPECT_EQ(mw->BackgroundColour(), 0x0000FFu);
    // Red is the low byte of a colour, so 0x0000FF has to appear as red, not blue.
    EXPECT_EQ(mw->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(Fv->pos(), QPoint(300, -20));
    // The syntax help keeps its own colour.
    EXPECT_NE(exps_h->palette().color(QPalette::Window), QColor(255, 0, 0));

    // A second close writes what the windows hold now, not what was read.
    mw->move(10, 20);
    ASSERT_TRUE(WriteSettings());
    const std::optional<Settings> s = Decode(FileBytes());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QPoint(s->MainLeft, s->MainTop), QPoint(10, 20));
    EXPECT_EQ(QPoint(s->FvLeft, s->FvTop), QPoint(300, -20));
    EXPECT_EQ(s->MainColor, 0x0000FFu);
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, TheUninterpretedBytesOfAValidFileReachTheNextFile) {
    // The two byte values differ from each other and from zero, so swapped, cleared or dropped
    // bytes would all show.
    StoreAndRestart(Record({100, 100, 50, 60, 0x00FF00}, 0xAB, 0xCD));
    ASSERT_TRUE(plotaris::SettingsLoaded);
    ASSERT_TRUE(WriteSettings());
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 32);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[26]), 0xAB);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[27]), 0xCD);
}

TEST_F(SettingsTest, FilesThatAreNotSettingsAreIgnoredAndReplacedAtTheClose) {
    const QByteArray valid = Record({100, 100, 50, 60, 0x00FF00}, 0xAB, 0xCD);
    QByteArray otherCase = valid;
    // The replacement is 17 characters long like the text it replaces, so the size stays 32 and
    // only the marker can make the file invalid.
    otherCase.replace(1, 17, "plotaris:cfg file");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"33 bytes beginning with the marker", valid + QByteArray(1, 'x')},
        {"the marker in another case", otherCase},
        {"the first 10 bytes of a valid file", valid.left(10)},
        {"31 bytes", valid.left(31)},
        {"an empty file", QByteArray()},
        {"4000 random-looking bytes", QByteArray(4000, '\x9C')},
    };
    // Each round overwrites the valid file that the round before it left, so the cases do not
    // depend on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreAndRestart(c.bytes);
        ExpectDefaults();
        // The bytes read stay in the record, and of them only bytes 26 and 27 reach the file.
        const QByteArray read = c.bytes.left(32);
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char*>(plotaris::SettingsRecord.data()), read.size()),
            read);
        ASSERT_TRUE(WriteSettings());
        const QByteArray bytes = FileBytes();
        ASSERT_EQ(bytes.size(), 32);
        const std::optional<Settings> s = Decode(bytes);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(QPoint(s->FvLeft, s->FvTop), kFvInitial);
        EXPECT_EQ(s->MainColor, plotaris::kTeal);
        // Bytes 26 and 27 exist only if at least 28 bytes were read. The 33-byte and 31-byte cases
        // carry 0xAB 0xCD over and the 4000-byte case 0x9C 0x9C, while the 10-byte and empty files
        // leave zeros.
        EXPECT_EQ(bytes.mid(26, 2), read.size() >= 28 ? read.mid(26, 2) : QByteArray(2, '\0'));
    }
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, AReadOnlyFileIsNeitherLoadedNorReplaced) {
    const QByteArray stored = Record({100, 100, 50, 60, 0x00FF00});
    WriteBytes(SettingsFile(), stored);
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::ReadUser));
    // Permission bits do not stop root, so the question put to the system is whether this user can
    // write, not what the mode says.
    if (access(SettingsFile().toLocal8Bit().constData(), W_OK) == 0)
        GTEST_SKIP() << "this user may write to read-only files (root)";
    Restart();

    ExpectDefaults();
    // True although nothing was written: a file the user may not write does not keep the program
    // from closing.
    EXPECT_TRUE(WriteSettings());
    EXPECT_EQ(FileBytes(), stored);
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, AFileThatCannotBeCreatedIsPassedOverSilently) {
    // The start directory is gone by the close.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("start")));
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("start"))));
    // This start records the folder "start" as the start folder; the current directory then moves
    // away before that folder is removed.
    Restart();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("start")));

    // A file that cannot be created counts as success, unlike the write that breaks off part-way
    // in the next test.
    EXPECT_TRUE(WriteSettings());
    EXPECT_TRUE(platformErrors.empty());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("start"))));
}

TEST_F(SettingsTest, AFailedWriteIsReportedRefusesTheCloseAndKeepsTheEarlierFile) {
    const QByteArray earlier = Record({100, 100, 50, 60, 0x00FF00});
    StoreAndRestart(earlier);
    mw->move(200, 210);

    // The file size limit makes the write fail part-way even for a user who may write anywhere.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    rlimit small = old;
    // Half of the 32 bytes, so the file can be opened and begun but not completed.
    small.rlim_cur = 16;
    // Going over the limit raises SIGXFSZ, which by default ends the process; once ignored, the
    // write fails with an error instead.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    mw->show();
    const bool closed = mw->close();  // the close handler writes the settings
    // The limit covers every file the process writes, so it is lifted before the checks, whose
    // output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(closed);
    EXPECT_TRUE(mw->isVisible());
    ASSERT_EQ(platformErrors.size(), 1u);
    EXPECT_TRUE(platformErrors[0].contains(QDir::toNativeSeparators(SettingsFile())))
        << platformErrors[0].toStdString();
    EXPECT_EQ(FileBytes(), earlier);
    // Hidden files are listed too, so a partly written helper file left behind would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("plotaris.cfg")});

    // The user closes again once the cause is gone.
    EXPECT_TRUE(mw->close());
    EXPECT_FALSE(mw->isVisible());
    const std::optional<Settings> s = Decode(FileBytes());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QPoint(s->MainLeft, s->MainTop), QPoint(200, 210));
}

TEST_F(SettingsTest, WindowsStoredFarOffEveryScreenComeBackOntoIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window lies beyond the right and bottom edges, the value window only beyond the
    // left, so both directions are covered.
    StoreAndRestart(Record({30000, 30000, -30000, 100, 0x00FF00}));
    ASSERT_TRUE(plotaris::SettingsLoaded);
    EXPECT_EQ(mw->BackgroundColour(), 0x00FF00u);

    // The frame is not known before the first showing; all of the window but the frame's
    // width is on the screen.
    const QRect frame = mw->frameGeometry();
    EXPECT_TRUE(screen.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    // The size hint leaves out the frame, so this bound holds whether or not the frame's width is
    // known yet.
    EXPECT_GE(screen.intersected(frame).width(), mw->sizeHint().width());
    EXPECT_GE(screen.intersected(frame).height(), mw->sizeHint().height());
    // The value window only needed its left edge mended.
    EXPECT_EQ(Fv->pos(), QPoint(screen.left(), 100));
}

// A frame that shares even one pixel with a screen keeps its place: 400x300 at (-399, -299) still
// covers (0, 0). Otherwise it moves the least distance that brings it onto the nearest screen. The
// second screen ends at x = 1920 + 1280 = 3200, so a 400 wide frame from far right lands at 3200 -
// 400 = 2800; below it, 1024 - 300 gives 724. A frame wider than the screen is aligned with the
// left edge.
TEST(ReachablePosition, MovesOnlyWindowsThatNoScreenShows) {
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* what;
        QRect frame;
        QPoint place;
    };
    const std::vector<Case> cases = {
        {"on a screen", QRect(100, 100, 400, 300), QPoint(100, 100)},
        {"partly off the left", QRect(-20, 100, 400, 300), QPoint(-20, 100)},
        {"one pixel on screen", QRect(-399, -299, 400, 300), QPoint(-399, -299)},
        {"across two screens", QRect(1800, 100, 400, 300), QPoint(1800, 100)},
        {"just off the left", QRect(-400, 100, 400, 300), QPoint(0, 100)},
        {"far right of the second", QRect(30000, 500, 400, 300), QPoint(2800, 500)},
        {"below the second", QRect(2500, 1500, 400, 300), QPoint(2500, 724)},
        {"far above and left", QRect(-30000, -30000, 400, 300), QPoint(0, 0)},
        {"below the first, nearer to it", QRect(100, 1200, 400, 300), QPoint(100, 780)},
        {"larger than the screen", QRect(-5000, 0, 4000, 300), QPoint(0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(ReachablePosition(c.frame, screens), c.place) << c.what;
    // With no screens there is nothing to move towards, and the position comes back unchanged.
    EXPECT_EQ(ReachablePosition(QRect(-5000, 0, 10, 10), {}), QPoint(-5000, 0));
}

}  // namespace
