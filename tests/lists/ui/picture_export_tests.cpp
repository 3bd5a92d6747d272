/*
 * Exercises saving the canvas picture to a bitmap file, copying it to the clipboard, and the save
 * dialog with its preview. The first fixture swaps the file name question for a lambda, so
 * clicking the write command runs straight from the preset answer to the file, or to an entry in
 * platformErrors. The tests then compare the bytes or the decoded image with the canvas. The
 * second fixture builds the real dialog and drives its widgets and signals directly. Several tests
 * depend on order: keep the earlier bytes, draw something new, write again, then compare.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <string>

#include "lists/ui/picture_export.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/program_fixture.h"

namespace {

class PictureExportTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The lambda reads answer when it is called, so a test may set the path after SetUp and
        // change it between clicks.
        questions::SavePictureName = [this](QWidget* parent) {
            ++dialogs;
            dialogParent = parent;
            return answer;
        };
    }

    // A picture with graphs in several pen colours over the axes.
    static void DrawSome() {
        for (const char* text : {"sin(x)", "x^2", "1/x", "-2*x+0.5", "abs(x)-0.3"}) Plot(text);
    }
    // The set drops duplicates, so its size is the number of distinct colours among the pixels.
    static QSet<QRgb> Colours(const QImage& image) {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        return colours;
    }
    static QImage Picture() { return mw->Canvas().Image(); }

    // Left null, this stands for a cancelled dialog.
    QString answer;
    int dialogs = 0;
    QWidget* dialogParent = nullptr;
};

TEST_F(PictureExportTest, TheFileHoldsThePictureExactly) {
    DrawSome();
    // A blank canvas would have one colour and could match a badly written file by luck, so the
    // drawing must show at least six first.
    ASSERT_GE(Colours(Picture()).size(), 6);
    answer = Path(QStringLiteral("picture.bmp"));
    mw->WriteToFile_Click();

    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(dialogParent, mw);
    EXPECT_TRUE(platformErrors.empty());
    EXPECT_TRUE(ReadBytes(answer).startsWith("BM"));
    QImage read;
    ASSERT_TRUE(read.load(answer, "BMP"));
    EXPECT_EQ(read.size(), QSize(400, 320));
    // QImage equality also compares the pixel format, and the BMP reader may pick another one,
    // hence the conversion to RGB32.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Picture());

    // An existing file is replaced without a question.
    Plot("0");
    mw->WriteToFile_Click();
    ASSERT_TRUE(read.load(answer, "BMP"));
    // Picture() is taken again after the extra plot, so the file must hold the new drawing and not
    // the one from the first write.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Picture());
}

TEST_F(PictureExportTest, CancellingWritesNothing) {
    mw->WriteToFile_Click();
    EXPECT_EQ(dialogs, 1);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(platformErrors.empty());
}

TEST_F(PictureExportTest, AFileThatCannotBeCreatedIsReportedByName) {
    // The folder "missing" is never made, so creating the file fails whoever runs the test.
    answer = Path(QStringLiteral("missing/picture.bmp"));
    mw->WriteToFile_Click();
    ASSERT_EQ(platformErrors.size(), 1u);
    EXPECT_TRUE(platformErrors[0].contains(QDir::toNativeSeparators(answer)))
        << platformErrors[0].toStdString();
    EXPECT_FALSE(QFile::exists(answer));
}

TEST_F(PictureExportTest, AWriteFailingPartWayLeavesTheEarlierFileWhole) {
    answer = Path(QStringLiteral("picture.bmp"));
    mw->WriteToFile_Click();
    const QByteArray earlier = ReadBytes(answer);
    ASSERT_FALSE(earlier.isEmpty());
    DrawSome();

    // Even at one byte per pixel, 400 x 320 needs 128000 bytes, so a limit of 4096 stops the write
    // after it has begun.
    ASSERT_TRUE(WithFileSizeLimit(4096, [] { mw->WriteToFile_Click(); }));

    ASSERT_EQ(platformErrors.size(), 1u);
    EXPECT_TRUE(platformErrors[0].contains(QDir::toNativeSeparators(answer)))
        << platformErrors[0].toStdString();
    // The drawing changed after these bytes were read, so a completed or half-finished overwrite
    // would differ from them.
    EXPECT_EQ(ReadBytes(answer), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("picture.bmp")});
}

TEST_F(PictureExportTest, AReadOnlyFileIsNotReplacedAndOthersKeepTheirBits) {
    answer = Path(QStringLiteral("picture.bmp"));
    mw->WriteToFile_Click();
    const QByteArray earlier = ReadBytes(answer);
    DrawSome();
    const std::string path = answer.toStdString();

    // Root too leaves a file alone that nobody may write.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    mw->WriteToFile_Click();
    ASSERT_EQ(platformErrors.size(), 1u);
    EXPECT_TRUE(platformErrors[0].contains(QStringLiteral("read-only")))
        << platformErrors[0].toStdString();
    EXPECT_EQ(ReadBytes(answer), earlier);

    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    mw->WriteToFile_Click();
    // The one entry is from the refused attempt; the count staying at 1 means the second write
    // reported nothing.
    EXPECT_EQ(platformErrors.size(), 1u);
    EXPECT_NE(ReadBytes(answer), earlier);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask removes the file type bits from st_mode and keeps the permission bits. A new file
    // under the common umask 022 would get 0644, so 0640 shows that the old mode was carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Root may create files in any folder, so this runs only as another user (the test command runs
// it so).
TEST_F(PictureExportTest, UnprivilegedAWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root may create files in a read-only folder";
    answer = Path(QStringLiteral("picture.bmp"));
    mw->WriteToFile_Click();
    DrawSome();
    // With 0555 no entry can be added to or renamed within the folder, while the picture itself
    // stays writable.
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    mw->WriteToFile_Click();
    // Write permission comes back before the checks, because a failing ASSERT leaves the test at
    // once and the folder could then not be emptied.
    chmod(dir.path().toLocal8Bit().constData(), 0700);
    EXPECT_TRUE(platformErrors.empty());
    QImage read;
    ASSERT_TRUE(read.load(answer, "BMP"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Picture());
}

// A folder and a picture whose names are not UTF-8, picked in the dialog, which shows them with a
// replacement character: the picture replaces that file.
TEST_F(PictureExportTest, NamesThatAreNotUtf8AreWrittenUnderTheirOwnBytes) {
    // In UTF-8 the byte E9 must be followed by continuation bytes; "_" and "." are not, so both
    // names are invalid. Neither is a hex digit, so the escape also ends where intended.
    const std::string folder = dir.path().toStdString() + "/lat1_\xe9_dir";
    const std::string file = folder + "/p\xe9.bmp";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fputs("an earlier file", f);
        std::fclose(f);
    }
    DrawSome();
    // Decoding puts the replacement character where E9 was, so the string alone no longer tells
    // which byte the name on disk has.
    answer = QFile::decodeName(QByteArray::fromStdString(file));
    ASSERT_TRUE(answer.contains(QChar::ReplacementCharacter));

    mw->WriteToFile_Click();

    EXPECT_TRUE(platformErrors.empty());
    QByteArray bytes;
    // Plain C calls open the file by its raw bytes. If opening fails, bytes stays empty and
    // loading the image below fails the test.
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, static_cast<qsizetype>(n));
        std::fclose(f);
    }
    QImage read;
    ASSERT_TRUE(read.loadFromData(bytes, "BMP"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Picture());

    // Qt cannot name these to remove them with the temporary folder.
    EXPECT_EQ(unlink(file.c_str()), 0);
    // rmdir succeeds only on an empty folder, so this also shows that nothing was left beside the
    // picture.
    EXPECT_EQ(rmdir(folder.c_str()), 0);
}

TEST_F(PictureExportTest, TheClipboardGetsThePicture) {
    DrawSome();
    mw->WriteToClipboard_Click();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), Picture());
    EXPECT_TRUE(platformErrors.empty());
}

// The real dialog, driven as the user does, without its own event loop.
class SavePicDialogTest : public ProgramTest {
  protected:
    // Returns the chosen path, an empty string if the dialog was not accepted, or a marker in
    // angle brackets if a widget is missing. Fatal gtest assertions need a void function, so the
    // markers carry the failure to the caller's comparison.
    static QString TypeAndAccept(TSavePic& dialog, const QString& typed) {
        // This is the object name Qt gives the name box in its own file dialog; a native dialog
        // would have no such child.
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) return QStringLiteral("<no name box>");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!buttons || !buttons->button(QDialogButtonBox::Save))
            return QStringLiteral("<no button>");
        edit->setText(typed);
        buttons->button(QDialogButtonBox::Save)->click();
        if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    }
};

TEST_F(SavePicDialogTest, FilterAndExtension) {
    struct Case {
        QString typed;
        QString chosen;
    };
    // A name without an extension gains ".bmp", while another extension, as in "picture.png", is
    // kept despite the filter.
    const std::vector<Case> cases = {
        {QStringLiteral("picture"), QStringLiteral("picture.bmp")},
        {QStringLiteral("picture.bmp"), QStringLiteral("picture.bmp")},
        {QStringLiteral("picture.png"), QStringLiteral("picture.png")},
    };
    for (const Case& c : cases) {
        // A new dialog for every case keeps an earlier result or selection from passing for the
        // current one.
        TSavePic dialog(mw);
        EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Bitmap (*.bmp)")});
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.setDirectory(dir.path());
        dialog.show();
        EXPECT_EQ(TypeAndAccept(dialog, c.typed), Path(c.chosen)) << c.typed.toStdString();
    }
}

TEST_F(SavePicDialogTest, PreviewShowsTheSelectedPictureScaledDown) {
    const QString picture = Path(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(mw->Canvas().Image().save(picture, "BMP"));
    const QString text = Path(QStringLiteral("notes.bmp"));
    // The name passes the bitmap filter, so the preview can tell from the contents alone that this
    // is no picture.
    WriteBytes(text, "not a picture");

    TSavePic dialog(mw);
    dialog.setDirectory(dir.path());
    dialog.show();
    ASSERT_TRUE(dialog.isAncestorOf(dialog.Preview));

    // Emitting the signal stands in for a selection. The pixmap is read straight afterwards, so
    // the preview has to be updated before emit returns.
    emit dialog.currentChanged(picture);
    const QPixmap shown = dialog.Preview->pixmap();
    ASSERT_FALSE(shown.isNull());
    // 400 x 320 scaled by 0.4 gives 160 x 128, which keeps the 5:4 shape.
    EXPECT_EQ(shown.size(), QSize(160, 128));

    emit dialog.currentChanged(text);
    EXPECT_TRUE(dialog.Preview->pixmap().isNull());

    // Selecting a pipe must not wait for a writer; it shows nothing, as a device does.
    emit dialog.currentChanged(picture);
    const QString pipe = Path(QStringLiteral("pipe.bmp"));
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    emit dialog.currentChanged(pipe);
    EXPECT_TRUE(dialog.Preview->pixmap().isNull());
    // Showing the picture again fills the preview, so the empty pixmap below must come from
    // selecting the device. /dev/zero never reaches an end, so reading it whole would not finish.
    emit dialog.currentChanged(picture);
    emit dialog.currentChanged(QStringLiteral("/dev/zero"));
    EXPECT_TRUE(dialog.Preview->pixmap().isNull());
}

// A picture in a folder and under a name that are not valid text: the dialog shows the name with
// a replacement character, and the preview finds the file all the same.
TEST_F(SavePicDialogTest, PreviewShowsAPictureWhoseNameIsNotUtf8) {
    const std::string folder = dir.path().toStdString() + "/lat1_\xe9_dir";
    const std::string file = folder + "/p\xe9.bmp";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The bitmap is encoded in memory and written with C calls, since a QString path cannot carry
    // the raw E9 byte.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(mw->Canvas().Image().save(&buffer, "BMP"));
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(bmp.constData(), 1, static_cast<std::size_t>(bmp.size()), f);
        std::fclose(f);
    }
    const QString shown = QFile::decodeName(QByteArray::fromStdString(file));
    ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));

    TSavePic dialog(mw);
    dialog.show();
    emit dialog.currentChanged(shown);
    EXPECT_EQ(dialog.Preview->pixmap().size(), QSize(160, 128));

    // Qt cannot name these to remove them with the temporary folder.
    EXPECT_EQ(unlink(file.c_str()), 0);
    EXPECT_EQ(rmdir(folder.c_str()), 0);
}

}  // namespace
