#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <cstdint>
#include <functional>
#include <optional>

#include "lists/settings_record.h"
#include "lists/settings_state.h"
#include "lists/ui/settings_io.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_fixture.h"

namespace {

using plotaris::Settings;

const QPoint kFvInitial(236, 284);

QByteArray Record(const Settings& settings, std::uint8_t byte26 = 0, std::uint8_t byte27 = 0) {
    plotaris::SettingsBytes previous{};
    previous[26] = byte26;
    previous[27] = byte27;
    const plotaris::SettingsBytes bytes = plotaris::EncodeSettings(settings, previous);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<Settings> Decode(const QByteArray& bytes) {
    return plotaris::DecodeSettings(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
}

class SettingsTest : public ProgramTest {
  protected:
    QString SettingsFile() const { return Path(QStringLiteral("plotaris.cfg")); }
    QByteArray FileBytes() const { return ReadBytes(SettingsFile()); }

    // No stored settings reached the windows: the system's place and colour for the main
    // window, the value window's own place.
    static void ExpectDefaults() {
        EXPECT_FALSE(plotaris::SettingsLoaded);
        EXPECT_FALSE(mw->testAttribute(Qt::WA_Moved));
        EXPECT_EQ(mw->BackgroundColour(), plotaris::kTeal);
        EXPECT_EQ(mw->palette().color(QPalette::Window), QColor(0, 128, 128));
        EXPECT_EQ(Fv->pos(), kFvInitial);
    }

    // Writes the file in place of the earlier run's close.
    void StoreAndRestart(const QByteArray& bytes) {
        WriteBytes(SettingsFile(), bytes);
        Restart();
    }
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsStayAndTheCloseWrites32Bytes) {
    ExpectDefaults();
    EXPECT_EQ(QString::fromStdString(plotaris::StartDir),
              QDir::toNativeSeparators(dir.path()) + QDir::separator());
    EXPECT_EQ(SettingsFilePath(), SettingsFile());
    // Looking for the file must not make one.
    EXPECT_FALSE(QFile::exists(SettingsFile()));

    const QPoint mainAtStart = mw->pos();
    // Where the current directory stands at the close does not matter.
    QDir(dir.path()).mkdir(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("elsewhere"))));
    EXPECT_TRUE(mw->FormClose());

    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 32);
    const std::optional<Settings> s = Decode(bytes);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QPoint(s->MainLeft, s->MainTop), mainAtStart);
    // Stored even though the value window was never shown.
    EXPECT_EQ(QPoint(s->FvLeft, s->FvTop), kFvInitial);
    EXPECT_EQ(s->MainColor, plotaris::kTeal);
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
    ASSERT_TRUE(mw->FormClose());
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 32);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[18]), 0xEC);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[19]), 0xFF);

    Restart();

    EXPECT_TRUE(plotaris::SettingsLoaded);
    EXPECT_EQ(mw->pos(), QPoint(-20, 45));
    EXPECT_EQ(mw->frameGeometry().topLeft(), QPoint(-20, 45));
    EXPECT_EQ(mw->BackgroundColour(), 0x0000FFu);
    EXPECT_EQ(mw->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(Fv->pos(), QPoint(300, -20));
    // The syntax help keeps its own colour.
    EXPECT_NE(exps_h->palette().color(QPalette::Window), QColor(255, 0, 0));

    // A second close writes what the windows hold now, not what was read.
    mw->move(10, 20);
    ASSERT_TRUE(mw->FormClose());
    const std::optional<Settings> s = Decode(FileBytes());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QPoint(s->MainLeft, s->MainTop), QPoint(10, 20));
    EXPECT_EQ(QPoint(s->FvLeft, s->FvTop), QPoint(300, -20));
    EXPECT_EQ(s->MainColor, 0x0000FFu);
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, TheUninterpretedBytesOfAValidFileReachTheNextFile) {
    StoreAndRestart(Record({100, 100, 50, 60, 0x00FF00}, 0xAB, 0xCD));
    ASSERT_TRUE(plotaris::SettingsLoaded);
    ASSERT_TRUE(mw->FormClose());
    const QByteArray bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 32);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[26]), 0xAB);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[27]), 0xCD);
}

TEST_F(SettingsTest, FilesThatAreNotSettingsAreIgnoredAndReplacedAtTheClose) {
    const QByteArray valid = Record({100, 100, 50, 60, 0x00FF00}, 0xAB, 0xCD);
    QByteArray otherCase = valid;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreAndRestart(c.bytes);
        ExpectDefaults();
        // The bytes read stay in the record, and of them only bytes 26 and 27 reach the file.
        const QByteArray read = c.bytes.left(32);
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char*>(plotaris::SettingsRecord.data()), read.size()),
            read);
        ASSERT_TRUE(mw->FormClose());
        const QByteArray bytes = FileBytes();
        ASSERT_EQ(bytes.size(), 32);
        const std::optional<Settings> s = Decode(bytes);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(QPoint(s->FvLeft, s->FvTop), kFvInitial);
        EXPECT_EQ(s->MainColor, plotaris::kTeal);
        EXPECT_EQ(bytes.mid(26, 2), read.size() >= 28 ? read.mid(26, 2) : QByteArray(2, '\0'));
    }
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, AReadOnlyFileIsNeitherLoadedNorReplaced) {
    const QByteArray stored = Record({100, 100, 50, 60, 0x00FF00});
    WriteBytes(SettingsFile(), stored);
    // Root too leaves a file alone that nobody may write.
    ASSERT_TRUE(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::ReadUser));
    Restart();

    ExpectDefaults();
    EXPECT_TRUE(mw->FormClose());
    EXPECT_EQ(FileBytes(), stored);
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(SettingsTest, AFileThatCannotBeCreatedIsPassedOverSilently) {
    // The start directory is gone by the close.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("start")));
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("start"))));
    Restart();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("start")));

    EXPECT_TRUE(mw->FormClose());
    EXPECT_TRUE(platformErrors.empty());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("start"))));
}

TEST_F(SettingsTest, AFailedWriteIsReportedRefusesTheCloseAndKeepsTheEarlierFile) {
    const QByteArray earlier = Record({100, 100, 50, 60, 0x00FF00});
    StoreAndRestart(earlier);
    mw->move(200, 210);

    // The file size limit makes the write fail part-way even for a user who may write anywhere.
    mw->show();
    bool closed = true;
    // The close handler writes the settings.
    ASSERT_TRUE(WithFileSizeLimit(16, [&] { closed = mw->close(); }));

    EXPECT_FALSE(closed);
    EXPECT_TRUE(mw->isVisible());
    ASSERT_EQ(platformErrors.size(), 1u);
    EXPECT_TRUE(platformErrors[0].contains(QDir::toNativeSeparators(SettingsFile())))
        << platformErrors[0].toStdString();
    EXPECT_EQ(FileBytes(), earlier);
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
    StoreAndRestart(Record({30000, 30000, -30000, 100, 0x00FF00}));
    ASSERT_TRUE(plotaris::SettingsLoaded);
    EXPECT_EQ(mw->BackgroundColour(), 0x00FF00u);

    // The frame is not known before the first showing; all of the window but the frame's
    // width is on the screen.
    const QRect frame = mw->frameGeometry();
    EXPECT_TRUE(screen.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    EXPECT_GE(screen.intersected(frame).width(), mw->sizeHint().width());
    EXPECT_GE(screen.intersected(frame).height(), mw->sizeHint().height());
    // The value window only needed its left edge mended.
    EXPECT_EQ(Fv->pos(), QPoint(screen.left(), 100));
}

// The settings file is used through a link only when the link is the user's own or the folder
// owner's; any other link, and anything but a regular file, is passed over like a missing file
// and nothing is written through it.
TEST_F(SettingsTest, LinksAndOtherFilesAreUsedOnlyWhenTrusted) {
    const QByteArray stored = Record({100, 100, 50, 60, 0x00FF00});
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const std::string link = SettingsFile().toStdString();
    const std::string target = Path(QStringLiteral("elsewhere/target")).toStdString();
    const bool root = geteuid() == 0;
    struct Case {
        const char* what;
        bool needsRoot;
        std::function<void()> plant;
        bool loaded;
        bool writtenThrough;
    };
    const std::vector<Case> cases = {
        {"own link", false, [&] { ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0); }, true,
         true},
        {"another user's link", true,
         [&] {
             ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
             ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
         },
         false, false},
        {"a link to a device", false, [&] { ASSERT_EQ(symlink("/dev/zero", link.c_str()), 0); },
         false, false},
        {"a pipe", false, [&] { ASSERT_EQ(mkfifo(link.c_str(), 0600), 0); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) continue;
        WriteBytes(QString::fromStdString(target), stored);
        c.plant();
        Restart();
        EXPECT_EQ(plotaris::SettingsLoaded, c.loaded);
        if (!c.loaded) ExpectDefaults();
        mw->move(321, 123);
        EXPECT_TRUE(mw->FormClose());
        const std::optional<Settings> s = Decode(ReadBytes(QString::fromStdString(target)));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->MainLeft == 321, c.writtenThrough);
        struct stat st {};
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "the planted name was replaced";
        ASSERT_EQ(unlink(link.c_str()), 0);
    }

    // A planted link to no file creates nothing.
    if (root) {
        const std::string created = Path(QStringLiteral("elsewhere/created")).toStdString();
        ASSERT_EQ(symlink(created.c_str(), link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
        Restart();
        EXPECT_TRUE(mw->FormClose());
        EXPECT_NE(access(created.c_str(), F_OK), 0);
    }
    EXPECT_TRUE(platformErrors.empty());
}

// A start folder whose name is no valid UTF-8: the file lies there under the folder's own bytes.
TEST_F(SettingsTest, AStartFolderThatIsNotUtf8KeepsItsSettings) {
    const std::string folder = dir.path().toStdString() + "/lat1_\xe9_dir";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    Restart();
    EXPECT_EQ(plotaris::StartDir, folder + "/");
    mw->move(77, 88);
    EXPECT_TRUE(mw->FormClose());
    const std::string file = folder + "/plotaris.cfg";
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 32);

    Restart();
    EXPECT_TRUE(plotaris::SettingsLoaded);
    EXPECT_EQ(mw->pos(), QPoint(77, 88));
    EXPECT_TRUE(platformErrors.empty());

    ASSERT_EQ(chdir(dir.path().toLocal8Bit().constData()), 0);
    // Qt cannot name these to remove them with the temporary folder.
    EXPECT_EQ(unlink(file.c_str()), 0);
    EXPECT_EQ(rmdir(folder.c_str()), 0);
}

// Root may create files in any folder, so this runs only as another user (the test command
// runs it so).
TEST_F(SettingsTest, UnprivilegedAWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root may create files in a read-only folder";
    StoreAndRestart(Record({100, 100, 50, 60, 0x00FF00}));
    ASSERT_TRUE(plotaris::SettingsLoaded);
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    mw->move(150, 160);
    const bool written = mw->FormClose();
    chmod(dir.path().toLocal8Bit().constData(), 0700);
    EXPECT_TRUE(written);
    const std::optional<Settings> s = Decode(FileBytes());
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QPoint(s->MainLeft, s->MainTop), QPoint(150, 160));
    EXPECT_TRUE(platformErrors.empty());
}

}  // namespace
