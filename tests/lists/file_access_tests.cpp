#include "lists/file_access.h"
#include "tests/support/file_size_limit.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using plotaris::files::ReadRegularFile;
using plotaris::files::ReplaceFile;
using plotaris::files::Status;

constexpr uid_t kNobody = 65534;

class FileRules : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/file_rules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        chmod(dir.c_str(), 0700);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    static void Write(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    static std::string Read(const std::string& path) {
        std::string bytes;
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
            std::fclose(f);
        }
        return bytes;
    }
    static struct stat Stat(const std::string& path) {
        struct stat st {};
        lstat(path.c_str(), &st);
        return st;
    }
    // The entries of the folder, to see that no copy was left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
};

TEST_F(FileRules, ReaderTakesOnlyRegularFilesWithinTheBound) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", Path("zero").c_str()), 0);
    ASSERT_EQ(symlink("missing", Path("dangling").c_str()), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
    Write(Path("ten"), "0123456789");
    ASSERT_EQ(symlink("ten", Path("link-to-ten").c_str()), 0);
    struct Case {
        const char* name;
        std::size_t limit;
        bool prefixOnly;
        Status status;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"pipe", 100, false, Status::NotRegular, ""},
        {"zero", 100, false, Status::NotRegular, ""},
        {"dangling", 100, false, Status::DanglingLink, ""},
        {"folder", 100, false, Status::IsDirectory, ""},
        {"nothing", 100, false, Status::Missing, ""},
        {"ten", 10, false, Status::Ok, "0123456789"},
        {"ten", 9, false, Status::TooLarge, ""},
        {"ten", 4, true, Status::Ok, "0123"},
        {"link-to-ten", 100, false, Status::Ok, "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" within ") + std::to_string(c.limit));
        const auto read =
            ReadRegularFile(Path(c.name), {.limit = c.limit, .prefixOnly = c.prefixOnly});
        EXPECT_EQ(read.outcome.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

TEST_F(FileRules, ReplacingKeepsThePermissionBitsAndLeavesNoCopy) {
    Write(Path("kept"), "earlier", 0640);
    ASSERT_EQ(ReplaceFile(Path("kept"), "new content").status, Status::Ok);
    EXPECT_EQ(Read(Path("kept")), "new content");
    EXPECT_EQ(Stat(Path("kept")).st_mode & 07777, 0640u);

    // A new file gets the usual bits of the user's mask.
    const mode_t mask = umask(027);
    ASSERT_EQ(ReplaceFile(Path("new"), "x").status, Status::Ok);
    umask(mask);
    EXPECT_EQ(Stat(Path("new")).st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept", "new"}));
}

TEST_F(FileRules, AReadOnlyFileIsNotReplacedEvenByRoot) {
    for (const mode_t mode : {0444, 0400, 0}) {
        SCOPED_TRACE(mode);
        Write(Path("locked"), "earlier", mode);
        EXPECT_EQ(ReplaceFile(Path("locked"), "new").status, Status::ReadOnly);
        EXPECT_EQ(
            ReadRegularFile(Path("locked"), {.limit = 100, .mustBeWritable = true}).outcome.status,
            Status::ReadOnly);
        chmod(Path("locked").c_str(), 0600);
        EXPECT_EQ(Read(Path("locked")), "earlier");
        unlink(Path("locked").c_str());
    }
}

TEST_F(FileRules, WhatIsNotARegularFileIsNeitherOpenedNorReplaced) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
    // Opening the pipe for writing would block until a reader came.
    EXPECT_EQ(ReplaceFile(Path("pipe"), "x").status, Status::NotRegular);
    EXPECT_TRUE(S_ISFIFO(Stat(Path("pipe")).st_mode));
    EXPECT_EQ(ReplaceFile(Path("folder"), "x").status, Status::IsDirectory);
    EXPECT_EQ(ReplaceFile("/dev/null", "x").status, Status::NotRegular);
}

TEST_F(FileRules, OwnLinksAreFollowedToTheirTarget) {
    Write(Path("target"), "earlier", 0600);
    ASSERT_EQ(symlink("target", Path("link").c_str()), 0);
    ASSERT_EQ(ReplaceFile(Path("link"), "new").status, Status::Ok);
    EXPECT_TRUE(S_ISLNK(Stat(Path("link")).st_mode));
    EXPECT_EQ(Read(Path("target")), "new");
    EXPECT_EQ(Stat(Path("target")).st_mode & 07777, 0600u);
    // A link to no file makes none.
    ASSERT_EQ(symlink("missing", Path("dangling").c_str()), 0);
    EXPECT_EQ(ReplaceFile(Path("dangling"), "x").status, Status::DanglingLink);
    EXPECT_NE(access(Path("missing").c_str(), F_OK), 0);
}

// Only root can make a link that belongs to another user in a folder of its own.
TEST_F(FileRules, LinksOfAnotherUserAreNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "making another user's link needs root";
    Write(Path("victim"), "precious", 0644);
    ASSERT_EQ(symlink("victim", Path("planted").c_str()), 0);
    ASSERT_EQ(symlink("created-by-link", Path("planted-dangling").c_str()), 0);
    ASSERT_EQ(lchown(Path("planted").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(lchown(Path("planted-dangling").c_str(), kNobody, kNobody), 0);

    EXPECT_FALSE(plotaris::files::LinkMayBeFollowed(Path("planted")));
    EXPECT_EQ(ReplaceFile(Path("planted"), "x").status, Status::ForeignLink);
    EXPECT_EQ(ReplaceFile(Path("planted-dangling"), "x").status, Status::ForeignLink);
    EXPECT_EQ(Read(Path("victim")), "precious");
    EXPECT_NE(access(Path("created-by-link").c_str(), F_OK), 0);
    EXPECT_EQ(
        ReadRegularFile(Path("planted"), {.limit = 100, .trustedLinksOnly = true}).outcome.status,
        Status::ForeignLink);

    // The folder's owner may plant links in it for its users.
    ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(plotaris::files::LinkMayBeFollowed(Path("planted")));
}

// Root writes into any folder, so these run only as another user (the test command runs them so).
class FileRulesUnprivileged : public FileRules {
  protected:
    void SetUp() override {
        if (geteuid() == 0) GTEST_SKIP() << "root may create files in a read-only folder";
        FileRules::SetUp();
    }
};

TEST_F(FileRulesUnprivileged, AWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    Write(Path("file"), "a longer earlier content", 0640);
    const ino_t inode = Stat(Path("file")).st_ino;
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    EXPECT_EQ(ReplaceFile(Path("file"), "short").status, Status::Ok);
    EXPECT_EQ(Read(Path("file")), "short");
    EXPECT_EQ(Stat(Path("file")).st_ino, inode);
    EXPECT_EQ(Stat(Path("file")).st_mode & 07777, 0640u);

    // No new file can be made there, and a read-only one stays.
    const auto created = ReplaceFile(Path("other"), "x");
    EXPECT_EQ(created.status, Status::Failed);
    EXPECT_EQ(created.error, EACCES);
    EXPECT_FALSE(created.created);
}

TEST_F(FileRulesUnprivileged, AFullDiskFailsBeforeTheFileInPlaceChanges) {
    const std::string earlier(100, 'e');
    Write(Path("file"), earlier, 0644);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    // The file size limit stands for the full disk.
    plotaris::files::Outcome outcome;
    ASSERT_TRUE(WithFileSizeLimit(
        4096, [&] { outcome = ReplaceFile(Path("file"), std::string(8192, 'n')); }));

    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_TRUE(outcome.created);
    EXPECT_EQ(Read(Path("file")), earlier);
}

}  // namespace
