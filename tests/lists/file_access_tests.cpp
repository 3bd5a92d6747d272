/*
 * Checks reading and replacing of files against the real file system: which kinds of file and link
 * are refused, what a save leaves on disk when it succeeds, fails or is stopped, and what a reader
 * gets while the name changes under it. Most tests work in a new folder under /tmp; those about
 * links use a tree in which some links belong to another user. Where a system call has to fail or
 * a save has to stop, a Seam is put in scope around ReplaceFile. Root passes most permission
 * checks, so some tests skip a user or make the seam refuse a call.
 */
#include "lists/file_access.h"
#include "lists/function_list_file.h"
#include "lists/list_limits.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/write_seam.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using plotaris::files::ReadRegularFile;
using plotaris::files::ReplaceFile;
using plotaris::files::Status;
using write_seam::ListText;
using write_seam::LoadedAs;
using write_seam::Seam;

// Any number but the running user's would do: it marks files and links as somebody else's.
constexpr uid_t kNobody = 65534;

// Each test gets a folder of its own, which mkdtemp makes with mode 0700, so the list of its
// entries holds only what the test and the save put there.
class FileRules : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/file_rules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // A test may have left the folder at 0555, where an ordinary user could not delete the
        // entries. GoogleTest also comes here after a skipped SetUp; dir is then empty and both
        // calls find nothing.
        chmod(dir.c_str(), 0700);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    // A failed assertion in here ends only this helper; the calling test goes on.
    static void Write(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        // Set after writing, so that a file of mode 0444 or 0 still gets its content, and so that
        // the umask takes no bits away.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    // Reads with plain stdio, independent of the reader under test. A missing or unreadable file
    // gives the same empty string as an empty one.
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
        // lstat describes a link itself and not its target, which the tests on links rely on. If
        // the name is missing, the zeroed structure is returned.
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
        // readdir promises no order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
};

TEST_F(FileRules, ReaderTakesOnlyRegularFilesWithinTheBound) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    // This link leads to a device that never ends, so its kind has to be found out before its
    // content is read.
    ASSERT_EQ(symlink("/dev/zero", Path("zero").c_str()), 0);
    ASSERT_EQ(symlink("missing", Path("dangling").c_str()), 0);
    // Here the missing part is a folder in the middle of the link's target, not its last name.
    ASSERT_EQ(symlink("missing/file", Path("dangling-deep").c_str()), 0);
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
    // The ten-byte file shows both sides of the bound: a limit of 10 takes it, 9 refuses it
    // without giving any bytes, and 4 with prefixOnly gives "0123" instead of a refusal. The slash
    // after link-to-ten asks for a folder, which the target is not.
    const std::vector<Case> cases = {
        {"pipe", 100, false, Status::NotRegular, ""},
        {"zero", 100, false, Status::NotRegular, ""},
        {"dangling", 100, false, Status::DanglingLink, ""},
        {"dangling-deep", 100, false, Status::DanglingLink, ""},
        {"folder", 100, false, Status::IsDirectory, ""},
        {"nothing", 100, false, Status::Missing, ""},
        {"ten", 10, false, Status::Ok, "0123456789"},
        {"ten", 9, false, Status::TooLarge, ""},
        {"ten", 4, true, Status::Ok, "0123"},
        {"link-to-ten", 100, false, Status::Ok, "0123456789"},
        {"link-to-ten/", 100, false, Status::Failed, ""},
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
    // The usual 0666 without the bits of 027 leaves 0640.
    ASSERT_EQ(ReplaceFile(Path("new"), "x").status, Status::Ok);
    // The mask belongs to the whole process, so it is put back before later tests make files.
    umask(mask);
    EXPECT_EQ(Stat(Path("new")).st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept", "new"}));
}

TEST_F(FileRules, AReadOnlyFileIsNotReplacedEvenByRoot) {
    // Root could open all three for writing, so under root the refusal has to come from the
    // permission bits and not from a failed open.
    for (const mode_t mode : {0444, 0400, 0}) {
        SCOPED_TRACE(mode);
        Write(Path("locked"), "earlier", mode);
        EXPECT_EQ(ReplaceFile(Path("locked"), "new").status, Status::ReadOnly);
        EXPECT_EQ(
            ReadRegularFile(Path("locked"), {.limit = 100, .mustBeWritable = true}).outcome.status,
            Status::ReadOnly);
        // Read opens the file as the current user, who could not read it at mode 0.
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
    // A rename over the name would have put a regular file in the pipe's place.
    EXPECT_TRUE(S_ISFIFO(Stat(Path("pipe")).st_mode));
    EXPECT_EQ(ReplaceFile(Path("folder"), "x").status, Status::IsDirectory);
    EXPECT_EQ(ReplaceFile("/dev/null", "x").status, Status::NotRegular);
}

TEST_F(FileRules, OwnLinksAreFollowedToTheirTarget) {
    Write(Path("target"), "earlier", 0600);
    ASSERT_EQ(symlink("target", Path("link").c_str()), 0);
    ASSERT_EQ(ReplaceFile(Path("link"), "new").status, Status::Ok);
    // Renaming a copy over the link's own name would have turned the link into a file; the new
    // content has to arrive at the target instead.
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
    // lchown gives away the link itself. chown would follow it, changing the victim's owner and
    // failing on the dangling link.
    ASSERT_EQ(lchown(Path("planted").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(lchown(Path("planted-dangling").c_str(), kNobody, kNobody), 0);

    EXPECT_FALSE(plotaris::files::LinkMayBeFollowed(Path("planted")));
    EXPECT_EQ(ReplaceFile(Path("planted"), "x").status, Status::ForeignLink);
    // The owner of the link counts before its target: this one is dangling too, yet the answer is
    // ForeignLink and not DanglingLink.
    EXPECT_EQ(ReplaceFile(Path("planted-dangling"), "x").status, Status::ForeignLink);
    EXPECT_EQ(Read(Path("victim")), "precious");
    EXPECT_NE(access(Path("created-by-link").c_str(), F_OK), 0);
    EXPECT_EQ(
        ReadRegularFile(Path("planted"), {.limit = 100, .trustedLinksOnly = true}).outcome.status,
        Status::ForeignLink);

    // The folder's owner may plant links in it for its users.
    ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    // Link and folder now have the same owner, and that is enough even though it is not the user
    // running the test.
    EXPECT_TRUE(plotaris::files::LinkMayBeFollowed(Path("planted")));
}

// Root writes into any folder, so these run only as another user (the test command runs them so).
class FileRulesUnprivileged : public FileRules {
  protected:
    void SetUp() override {
        // The skip comes before the base SetUp, so no folder is made for root.
        if (geteuid() == 0) GTEST_SKIP() << "root may create files in a read-only folder";
        FileRules::SetUp();
    }
};

TEST_F(FileRulesUnprivileged, AWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    Write(Path("file"), "a longer earlier content", 0640);
    // The inode number tells the two ways of saving apart: a renamed copy brings a new one, a
    // rewrite in place keeps the old.
    const ino_t inode = Stat(Path("file")).st_ino;
    // Mode 0555 forbids making or renaming entries in the folder, while the file's own 0640 still
    // lets its owner write to it.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    EXPECT_EQ(ReplaceFile(Path("file"), "short").status, Status::Ok);
    EXPECT_EQ(Read(Path("file")), "short");
    EXPECT_EQ(Stat(Path("file")).st_ino, inode);
    EXPECT_EQ(Stat(Path("file")).st_mode & 07777, 0640u);

    // No new file can be made there, and a read-only one stays.
    const auto created = ReplaceFile(Path("other"), "x");
    EXPECT_EQ(created.status, Status::Failed);
    // The code is that of the folder's refusal to take a new entry.
    EXPECT_EQ(created.error, EACCES);
    EXPECT_FALSE(created.created);
}

TEST_F(FileRulesUnprivileged, AFullDiskFailsBeforeTheFileInPlaceChanges) {
    const std::string earlier(100, 'e');
    Write(Path("file"), earlier, 0644);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);

    // The file size limit stands for the full disk.
    plotaris::files::Outcome outcome;
    // The file holds 100 bytes and the new text 8192, twice the limit of 4096. Writing straight
    // over the file would destroy the earlier text before the limit was met, so the room has to be
    // secured first.
    ASSERT_TRUE(WithFileSizeLimit(
        4096, [&] { outcome = ReplaceFile(Path("file"), std::string(8192, 'n')); }));

    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_TRUE(outcome.created);
    EXPECT_EQ(Read(Path("file")), earlier);
}

TEST_F(FileRules, ASaveWritesTheCopyFlushesItRenamesItThenFlushesTheFolder) {
    Write(Path("list.fs"), ListText("x+", 10));
    Seam seam;
    ASSERT_EQ(ReplaceFile(Path("list.fs"), ListText("y*", 3)).status, Status::Ok);
    // Without a written copy the comparisons of order below would prove nothing.
    ASSERT_GE(seam.First("write copy"), 0);
    // The copy has to reach the disk before it takes the name; otherwise a power cut could leave
    // the list's name on a file with missing content.
    EXPECT_LT(seam.Last("write copy"), seam.First("fsync copy"));
    EXPECT_LT(seam.First("fsync copy"), seam.First("rename"));
    // The rename is itself a change to the folder, and lasts through a power cut only once the
    // folder is flushed.
    EXPECT_LT(seam.First("rename"), seam.First("fsync folder"));
    EXPECT_EQ(Read(Path("list.fs")), ListText("y*", 3));
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.fs"});
}

// Stopped before each call of its trace in turn, as a kill there would stop it, a save leaves a
// file that loads as the old list, the new one, or is refused with a message; never another list.
TEST_F(FileRules, AWriteStoppedAfterAnyCallLeavesTheOldListTheNewOneOrARefusedFile) {
    struct Case {
        const char* how;
        bool inPlace;
        int oldItems;
        int newItems;
    };
    // In place both directions matter: a shorter text leaves a tail of the old one to cut off, and
    // a longer one has to grow the file.
    const std::vector<Case> cases = {
        {"by a copy", false, 1300, 300},
        {"in place, shorter", true, 1300, 300},
        {"in place, longer", true, 300, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string oldText = ListText("x+", c.oldItems);
        const std::string newText = ListText("y*", c.newItems);
        const std::string path = Path("list.fs");
        std::vector<std::string> trace;
        {
            // A first, complete save records which calls there are to stop at.
            Write(path, oldText);
            Seam seam;
            // Refusing the copy, as a read-only folder would, sends the save down the path in
            // place.
            if (c.inPlace) seam.failing["create copy"] = EACCES;
            ASSERT_EQ(ReplaceFile(path, newText).status, Status::Ok);
            // The refused call changes nothing on disk, so it is no crash point and stays out of
            // the trace.
            for (const std::string& call : seam.calls)
                if (!seam.failing.contains(call)) trace.push_back(call);
        }
        std::cout << "Crash points of a save " << c.how << " (" << c.oldItems << " items by "
                  << c.newItems << "):\n";
        bool refusedSeen = false;
        // A trace of n calls has n + 1 stops: 0 is before the first call, and n is after the last,
        // where the save is complete and has to load as the new list.
        for (std::size_t stop = 0; stop <= trace.size(); ++stop) {
            Write(path, oldText);
            const ino_t inode = Stat(path).st_ino;
            {
                // The block ends the seam before the file is examined, so the checks below run
                // without it.
                Seam seam;
                if (c.inPlace) seam.failing["create copy"] = EACCES;
                seam.stopAt = static_cast<long>(stop);
                // The status is not looked at: after a kill only what is on disk counts.
                ReplaceFile(path, newText);
            }
            // An unchanged inode confirms that the forced path did not rename anything over the
            // list.
            if (c.inPlace) {
                EXPECT_EQ(Stat(path).st_ino, inode);
            }
            const std::string loaded = LoadedAs(path, oldText, newText);
            const std::string after =
                stop == 0 ? "before the first call" : "after " + trace[stop - 1];
            std::cout << "  " << stop << ". " << after << ": " << loaded << "\n";
            EXPECT_TRUE(loaded == "old" || loaded == "new" || loaded.starts_with("refused"))
                << after << ": " << loaded;
            if (stop == trace.size()) {
                EXPECT_EQ(loaded, "new");
            }
            refusedSeen = refusedSeen || loaded.starts_with("refused");
            // A stop before the rename can leave a copy behind; it is removed so that the next
            // stop starts with the list alone.
            for (const std::string& name : Entries())
                if (name != "list.fs") unlink(Path(name).c_str());
        }
        // Where nothing can be renamed the file must go through a state that does not load.
        EXPECT_EQ(refusedSeen, c.inPlace);
    }
}

TEST_F(FileRules, OnlyOurOwnStaleCopiesAreRemovedAtTheNextSave) {
    const std::string copy = "copy of a killed save";
    // A copy's name is ".plotaris-" and six characters. The ending "abc" is too short and
    // "Abcdef7" too long, so both files stay however old they are.
    for (const char* name :
         {".plotaris-Ab3dE9", ".plotaris-Fresh1", ".plotaris-abc", ".plotaris-Abcdef7", "list.fs",
          ".plotaris-Hard01", ".plotaris-Hard02"})
        Write(Path(name), copy);
    // Hard01 and Hard02 become two names of one file, which has a link count of 2 where a copy
    // made by a save has 1.
    ASSERT_EQ(unlink(Path(".plotaris-Hard02").c_str()), 0);
    ASSERT_EQ(link(Path(".plotaris-Hard01").c_str(), Path(".plotaris-Hard02").c_str()), 0);
    ASSERT_EQ(symlink("list.fs", Path(".plotaris-Link01").c_str()), 0);
    const bool root = geteuid() == 0;
    if (root) {
        // Right name and right age, but another user's file; only root can set this up.
        Write(Path(".plotaris-Other1"), copy);
        ASSERT_EQ(chown(Path(".plotaris-Other1").c_str(), kNobody, kNobody), 0);
    }
    // An hour old, from before the program started, except the fresh one.
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    // Ages are set last, since writing or linking the files would renew their times.
    for (const std::string& name : Entries()) {
        if (name == ".plotaris-Fresh1") continue;
        // Without AT_SYMLINK_NOFOLLOW the time would go to list.fs and the link would stay fresh.
        ASSERT_EQ(utimensat(AT_FDCWD, Path(name).c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << name;
    }

    ASSERT_EQ(ReplaceFile(Path("list.fs"), "new").status, Status::Ok);
    // Only .plotaris-Ab3dE9 goes: it has the right form, is old, is a regular file with a single
    // name and belongs to the user who saves.
    std::vector<std::string> kept = {
        ".plotaris-Abcdef7", ".plotaris-Fresh1", ".plotaris-Hard01", ".plotaris-Hard02",
        ".plotaris-Link01",  ".plotaris-abc",    "list.fs"};
    if (root) kept.push_back(".plotaris-Other1");
    // Entries sorts by byte value, which puts .plotaris-Other1 before .plotaris-abc, not at the
    // end.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(), kept);
    EXPECT_EQ(Read(Path("list.fs")), "new");
}

// Runs a child that reads `reads` times while the name is swapped with `other` as fast as the
// system allows; false when the child did not finish in time (a read waited).
template <typename Check>
bool ReadsWhileSwapping(const std::string& name, const std::string& other, int reads, Check check,
                        int& exitCode) {
    // The reads run in a process of their own because a read stuck in the kernel can be ended by
    // killing its process, which a thread would not allow.
    const pid_t child = fork();
    if (child == 0) {
        std::atomic<bool> done{false};
        std::thread swapper([&] {
            // The exchange is atomic: both names exist at every moment, so a reader has no excuse
            // for finding the name missing.
            while (!done)
                renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
        });
        bool good = true;
        for (int i = 0; i < reads && good; ++i) good = check(ReadRegularFile(name, {.limit = 100}));
        done = true;
        swapper.join();
        // _exit leaves at once, without running the exit handlers or flushing the output buffers
        // copied from the parent. Code 2 means that check turned a read down.
        _exit(good ? 0 : 2);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    // With WNOHANG waitpid gives 0 as long as the child runs, so the loop can watch the deadline
    // too.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // SIGKILL cannot be ignored, so this wait ends soon, and it leaves no zombie behind.
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal gives -1, which differs from both of its own codes.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

TEST_F(FileRules, NoReadWaitsWhileTheNameSwapsBetweenAFileAndAPipe) {
    Write(Path("list.fs"), "list");
    // Nobody opens this pipe for writing, so an ordinary blocking open for reading would wait for
    // good.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    int exitCode = -1;
    const bool finished = ReadsWhileSwapping(
        Path("list.fs"), Path("pipe"), 20000,
        [](const plotaris::files::ReadResult& r) {
            // Which of the three comes out depends on where a swap falls among the steps of the
            // read. Anything else, such as Ok with other bytes, ends the child with code 2.
            return (r.outcome.status == Status::Ok && r.bytes == "list") ||
                   r.outcome.status == Status::NotRegular || r.outcome.status == Status::Changed;
        },
        exitCode);
    EXPECT_TRUE(finished) << "a read waited on the pipe";
    EXPECT_EQ(exitCode, 0) << "a read gave something else than the file, a refusal or a change";
}

TEST_F(FileRules, AFileReplacedWhileItIsOpenedIsNeverCalledAPipe) {
    Write(Path("list.fs"), "earlier");
    Write(Path("other"), "later");
    int exitCode = -1;
    const bool finished = ReadsWhileSwapping(
        Path("list.fs"), Path("other"), 20000,
        [](const plotaris::files::ReadResult& r) {
            // Both names are regular files here, so NotRegular is a failure, unlike in the test
            // with the pipe. So is a mixture of the two contents.
            return (r.outcome.status == Status::Ok &&
                    (r.bytes == "earlier" || r.bytes == "later")) ||
                   r.outcome.status == Status::Changed;
        },
        exitCode);
    ASSERT_TRUE(finished);
    EXPECT_EQ(exitCode, 0) << "a file replaced by another was called something else";
}

// Links planted by another user. As root the test plants them itself, for a stranger's user
// number; as an ordinary user it takes the same tree that scripts/unprivileged_tests.sh planted
// as root (PLOTARIS_PLANTED_LINKS), since only root can make a link that belongs to another user.
class PlantedLinks : public testing::Test {
  protected:
    // Ownership is set by number, so no account with this one has to exist.
    static constexpr uid_t kStranger = 12345;

    void SetUp() override {
        if (geteuid() != 0) {
            const char* planted = std::getenv("PLOTARIS_PLANTED_LINKS");
            if (!planted) GTEST_SKIP() << "needs links planted by root (PLOTARIS_PLANTED_LINKS)";
            // ownTree stays false on this path, so TearDown leaves the planted tree for the other
            // tests.
            top = planted;
            return;
        }
        char pattern[] = "/tmp/planted_links-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top = pattern;
        ownTree = true;
        ASSERT_EQ(chmod(top.c_str(), 0755), 0);
        // shared is writable for its group and hands its group on to new entries; sticky is
        // writable for everyone, but only owners may rename or delete there.
        for (const auto& [folder, mode] : std::vector<std::pair<const char*, mode_t>>{
                 {"victim", 0755}, {"shared", 02775}, {"sticky", 01777}, {"mine", 0755}}) {
            ASSERT_EQ(mkdir(At(folder).c_str(), 0700), 0);
            // mkdir passes its mode through the umask, which could take the group's write bit from
            // shared; chmod sets the bits exactly.
            ASSERT_EQ(chmod(At(folder).c_str(), mode), 0);
        }
        WriteNew(At("victim/passwd"), "precious\n", 0644);
        // Mode 0666 lets any user write into this file, while the sticky folder keeps them from
        // renaming over it.
        WriteNew(At("sticky/theirs"), "earlier\n", 0666);
        ASSERT_EQ(chown(At("sticky/theirs").c_str(), kStranger, kStranger), 0);
        const std::string victim = At("victim");
        Link(victim, "shared/dirlink2", kStranger);
        // The same target as dirlink2, but owned by root like the folder it lies in, so this one
        // may be followed.
        Link(victim, "shared/ownerlink", 0);
        Link(victim, "sticky/dirlink", kStranger);
        // These two links belong to the user himself and lead on through the stranger's link, so
        // looking at the first link alone is not enough. viastranger is used in the middle of a
        // path, lastpart as its end.
        Link("../shared/dirlink2", "mine/viastranger", 0);
        Link("../shared/dirlink2/passwd", "mine/lastpart", 0);
    }
    void TearDown() override {
        if (!ownTree) return;
        std::error_code ignored;
        std::filesystem::remove_all(top, ignored);
    }

    std::string At(const std::string& name) const { return top + "/" + name; }
    void Link(const std::string& target, const std::string& name, uid_t owner) {
        ASSERT_EQ(symlink(target.c_str(), At(name).c_str()), 0);
        ASSERT_EQ(lchown(At(name).c_str(), owner, owner), 0);
    }
    static void WriteNew(const std::string& path, const std::string& bytes, mode_t mode) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    // Puts bytes into a file of another user without creating one.
    static void Overwrite(const std::string& path, const std::string& bytes) {
        // O_CREAT is left out because Linux can refuse it on another user's file in a sticky
        // folder that everyone may write to (fs.protected_regular), even for root.
        const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(fd, 0) << path;
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    static std::string Read(const std::string& path) {
        const auto r = ReadRegularFile(path, {.limit = 1000, .trustedLinksOnly = false});
        // The marker keeps a failed read from passing for an empty file.
        return r.outcome.status == Status::Ok ? r.bytes : "<unreadable>";
    }

    // Runs the cases with the kernel's protected-links rule off and on, where this user may set
    // it; otherwise under the value the system has, which the output names.
    template <typename Cases>
    static void UnderEachProtectedLinksValue(Cases cases) {
        const char* setting = "/proc/sys/fs/protected_symlinks";
        const std::string was = [&] {
            std::string value;
            if (std::FILE* f = std::fopen(setting, "r")) {
                int c;
                while ((c = std::fgetc(f)) != EOF && c != '\n') value += static_cast<char>(c);
                std::fclose(f);
            }
            return value;
        }();
        const auto set = [&](const std::string& value) {
            std::FILE* f = std::fopen(setting, "w");
            if (!f) return false;
            const bool ok = std::fputs(value.c_str(), f) >= 0;
            // stdio buffers the value, so a refusal by the kernel may show only when fclose
            // flushes it; both results have to count.
            return std::fclose(f) == 0 && ok;
        };
        std::vector<std::string> values = {"0", "1"};
        // Writing back the value just read shows whether the setting can be changed at all without
        // changing it. A container may refuse even root.
        if (geteuid() != 0 || !set(was)) values = {was};
        for (const std::string& value : values) {
            if (values.size() > 1) {
                ASSERT_TRUE(set(value));
            }
            std::cout << "fs.protected_symlinks = " << value << "\n";
            SCOPED_TRACE("fs.protected_symlinks = " + value);
            cases(value);
        }
        // The setting holds for the whole system, so the earlier value is put back.
        if (values.size() > 1) set(was);
    }

    std::string top;
    bool ownTree = false;
};

TEST_F(PlantedLinks, UnprivilegedNothingIsReadOrWrittenThroughAStrangersLinkInAnyPart) {
    // The kernel's rule covers only sticky folders that everyone may write to. With it off, and in
    // shared at either value, the kernel would follow the stranger's links itself, so the refusal
    // has to come from the code under test.
    UnderEachProtectedLinksValue([&](const std::string& value) {
        for (const char* name :
             {"shared/dirlink2/passwd", "sticky/dirlink/passwd", "mine/viastranger/passwd",
              "mine/lastpart", "shared/dirlink2/created"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(ReplaceFile(At(name), "sin(x)\r\nPlotaris: function list\r\n").status,
                      Status::ForeignLink);
            EXPECT_EQ(ReadRegularFile(At(name), {.limit = 100}).outcome.status,
                      Status::ForeignLink);
            // The status alone would not show a write made before the refusal, so the victim's
            // folder is looked at directly: the old file is unchanged and no new one was made.
            EXPECT_EQ(Read(At("victim/passwd")), "precious\n");
            EXPECT_NE(access(At("victim/created").c_str(), F_OK), 0);
        }
        // A link of the folder's owner is followed, in both directions.
        const std::string allowed = "shared/ownerlink/allowed-" + value;
        // The setting's value is part of the name, so each round creates a file of its own.
        EXPECT_EQ(ReplaceFile(At(allowed), "allowed").status, Status::Ok);
        EXPECT_EQ(ReadRegularFile(At(allowed), {.limit = 100}).bytes, "allowed");
        EXPECT_EQ(Read(At("victim/allowed-" + value)), "allowed");
        unlink(At("victim/allowed-" + value).c_str());
    });
}

// A sticky folder lets only a file's owner rename over it; a file there that this user may write
// is then rewritten in place. Root may rename anything, so for root the seam refuses the rename.
TEST_F(PlantedLinks, UnprivilegedAStrangersWritableFileInAStickyFolderIsRewrittenInPlace) {
    const std::string theirs = At("sticky/theirs");
    // A planted tree outlives the test program, so an earlier run may have left other content
    // here.
    Overwrite(theirs, "earlier\n");
    const struct stat before = [&] {
        struct stat st {};
        lstat(theirs.c_str(), &st);
        return st;
    }();
    const auto copies = [&] {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator(At("sticky")))
            found += plotaris::files::IsCopyName(entry.path().filename().string());
        return found;
    };
    {
        Seam seam;
        if (geteuid() == 0) seam.failing["rename"] = EPERM;
        EXPECT_EQ(ReplaceFile(theirs, "new\n").status, Status::Ok);
    }
    struct stat after {};
    ASSERT_EQ(lstat(theirs.c_str(), &after), 0);
    EXPECT_EQ(Read(theirs), "new\n");
    // Same inode and same owner: the content changed but the file was not replaced, as a renamed
    // copy would have belonged to the current user.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    // A copy that could not be renamed must not stay behind in the shared folder.
    EXPECT_EQ(copies(), 0);

    // Where the file refuses writing too, nothing changes and the outcome says both refused.
    {
        Seam seam;
        if (geteuid() == 0) seam.failing["rename"] = EPERM;
        // With the rename refused by the seam or by the sticky folder, this closes the way in
        // place as well.
        seam.failing["open file"] = EACCES;
        EXPECT_EQ(ReplaceFile(theirs, "other\n").status, Status::Unreplaceable);
    }
    EXPECT_EQ(Read(theirs), "new\n");
    EXPECT_EQ(copies(), 0);
}

}  // namespace
