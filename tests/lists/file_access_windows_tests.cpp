// The file rules' Windows side, run under Wine by the test command: names in UTF-16, devices and
// folders refused, Windows' read-only attribute, the copy put in place by ReplaceFileW, the order
// of a rewrite in place, our stale copies, and links that cannot be judged.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "lists/file_access.h"
#include "lists/function_list_file.h"
#include "lists/list_limits.h"
#include "tests/support/write_seam.h"

namespace {

namespace fs = std::filesystem;
using plotaris::files::ReadRegularFile;
using plotaris::files::ReplaceFile;
using plotaris::files::Status;
using write_seam::ListText;
using write_seam::LoadedAs;
using write_seam::Seam;

class WindowsFileRules : public testing::Test {
  protected:
    void SetUp() override {
        // A folder whose name needs UTF-16: Lithuanian letters and a letter outside any code page
        // of the system.
        dir = fs::temp_directory_path() /
              (L"failų taisyklės ž \u4e2d " + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(GetTickCount64()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        for (const auto& entry : fs::directory_iterator(dir))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path At(const std::wstring& name) const { return dir / name; }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out) << path.string();
        out << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static BY_HANDLE_FILE_INFORMATION Info(const fs::path& path) {
        BY_HANDLE_FILE_INFORMATION info{};
        HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            GetFileInformationByHandle(h, &info);
            CloseHandle(h);
        }
        return info;
    }
    // The entries of the folder, to see that no copy was left behind.
    std::vector<std::wstring> Entries() const {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

TEST_F(WindowsFileRules, ReaderTakesOnlyRegularFilesWithinTheBound) {
    fs::create_directory(At(L"folder"));
    Write(At(L"ten"), "0123456789");
    Write(At(L"dešimt ąčę"), "0123456789");
    // A pipe a server offers: opening it would connect to the server. Not waiting, so that the
    // check below that nobody connected returns at once.
    const std::wstring pipe = L"\\\\.\\pipe\\plotaris-" + std::to_wstring(GetCurrentProcessId());
    HANDLE server = CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                                     1, 64, 64, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    struct Case {
        fs::path path;
        std::size_t limit;
        bool prefixOnly;
        Status status;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {At(L"folder"), 100, false, Status::IsDirectory, ""},
        {dir, 100, false, Status::IsDirectory, ""},
        {At(L"nothing"), 100, false, Status::Missing, ""},
        {L"NUL", 100, false, Status::NotRegular, ""},
        {L"\\\\.\\NUL", 100, false, Status::NotRegular, ""},
        {pipe, 100, false, Status::NotRegular, ""},
        {At(L"ten"), 10, false, Status::Ok, "0123456789"},
        {At(L"ten"), 9, false, Status::TooLarge, ""},
        {At(L"ten"), 4, true, Status::Ok, "0123"},
        {At(L"dešimt ąčę"), 100, false, Status::Ok, "0123456789"},
        {fs::path(At(L"ten").wstring() + L"\\"), 100, false, Status::Failed, ""},
        {fs::path(At(L"nothing").wstring() + L"\\file"), 100, false, Status::Failed, ""},
        {L"", 100, false, Status::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " within " + std::to_string(c.limit));
        const auto read = ReadRegularFile(c.path, {.limit = c.limit, .prefixOnly = c.prefixOnly});
        EXPECT_EQ(read.outcome.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
    }
    // Nobody connected to the pipe.
    EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING));
    CloseHandle(server);
}

TEST_F(WindowsFileRules, ReplacingKeepsTheAttributesAndLeavesNoCopy) {
    Write(At(L"kept"), "earlier");
    ASSERT_TRUE(SetFileAttributesW(At(L"kept").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(ReplaceFile(At(L"kept"), "new content").status, Status::Ok);
    EXPECT_EQ(Read(At(L"kept")), "new content");
    EXPECT_TRUE(GetFileAttributesW(At(L"kept").c_str()) & FILE_ATTRIBUTE_HIDDEN);

    ASSERT_EQ(ReplaceFile(At(L"naujas ž"), "x").status, Status::Ok);
    EXPECT_EQ(Read(At(L"naujas ž")), "x");
    // Forward slashes name the same file.
    ASSERT_EQ(ReplaceFile(fs::path(dir.wstring() + L"/kept"), "again").status, Status::Ok);
    EXPECT_EQ(Read(At(L"kept")), "again");
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"kept", L"naujas ž"}));
}

TEST_F(WindowsFileRules, AReadOnlyFileAFolderAndADeviceAreNotReplaced) {
    Write(At(L"locked"), "earlier");
    ASSERT_TRUE(SetFileAttributesW(At(L"locked").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReplaceFile(At(L"locked"), "new").status, Status::ReadOnly);
    EXPECT_EQ(ReadRegularFile(At(L"locked"), {.limit = 100, .mustBeWritable = true}).outcome.status,
              Status::ReadOnly);
    EXPECT_EQ(Read(At(L"locked")), "earlier");

    fs::create_directory(At(L"folder"));
    Write(At(L"folder") / L"inside", "kept");
    EXPECT_EQ(ReplaceFile(At(L"folder"), "x").status, Status::IsDirectory);
    EXPECT_EQ(ReplaceFile(fs::path(At(L"folder").wstring() + L"\\"), "x").status,
              Status::IsDirectory);
    EXPECT_TRUE(fs::is_directory(At(L"folder")));
    EXPECT_EQ(Read(At(L"folder") / L"inside"), "kept");

    EXPECT_EQ(ReplaceFile(L"NUL", "x").status, Status::NotRegular);
    EXPECT_EQ(ReplaceFile(At(L"COM1"), "x").status, Status::NotRegular);
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"folder", L"locked"}));
}

TEST_F(WindowsFileRules, ASaveWritesTheCopyFlushesItThenPutsItInThePlaceOfTheFile) {
    Write(At(L"list.fs"), ListText("x+", 10));
    Seam seam;
    ASSERT_EQ(ReplaceFile(At(L"list.fs"), ListText("y*", 3)).status, Status::Ok);
    ASSERT_GE(seam.First("write copy"), 0);
    EXPECT_LT(seam.First("write copy"), seam.First("fsync copy"));
    EXPECT_LT(seam.First("fsync copy"), seam.First("rename"));
    EXPECT_EQ(Read(At(L"list.fs")), ListText("y*", 3));
    EXPECT_EQ(Entries(), std::vector<std::wstring>{L"list.fs"});
}

// A step of the save that fails leaves the earlier file whole and no copy beside it; where the
// copy cannot be made, or put in place, the file is rewritten in place instead.
TEST_F(WindowsFileRules, AFailedStepKeepsTheOldFileWholeOrFallsBackToTheRewriteInPlace) {
    struct Case {
        const char* call;
        int error;
        Status status;
        bool created;
        bool rewritten;  // the rewrite in place took over
    };
    const std::vector<Case> cases = {
        {"write copy", ENOSPC, Status::Failed, true, false},
        {"fsync copy", EIO, Status::Failed, true, false},
        {"close copy", EIO, Status::Failed, true, false},
        {"rename", EIO, Status::Failed, true, false},
        {"create copy", ENOSPC, Status::Failed, false, false},
        {"create copy", EACCES, Status::Ok, true, true},
        {"rename", EACCES, Status::Ok, true, true},
    };
    const std::string earlier = ListText("x+", 50);
    const std::string later = ListText("y*", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " failing with " + std::to_string(c.error));
        Write(At(L"list.fs"), earlier);
        const DWORD index = Info(At(L"list.fs")).nFileIndexLow;
        Seam seam;
        seam.failing[c.call] = c.error;
        const plotaris::files::Outcome o = ReplaceFile(At(L"list.fs"), later);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.created, c.created);
        if (c.status == Status::Failed) {
            EXPECT_EQ(o.error, c.error);
        }
        EXPECT_EQ(Read(At(L"list.fs")), c.status == Status::Ok ? later : earlier);
        EXPECT_EQ(seam.First("write rest") >= 0, c.rewritten);
        if (c.rewritten) {
            EXPECT_EQ(Info(At(L"list.fs")).nFileIndexLow, index);
        }
        EXPECT_EQ(Entries(), std::vector<std::wstring>{L"list.fs"});
    }
}

// Stopped before each call of its trace in turn, as a kill there would stop it, a save leaves a
// file that loads as the old list, the new one, or is refused; never another list.
TEST_F(WindowsFileRules, AWriteStoppedAfterAnyCallLeavesTheOldListTheNewOneOrARefusedFile) {
    struct Case {
        const char* how;
        bool inPlace;
        int oldItems;
        int newItems;
    };
    const std::vector<Case> cases = {
        {"by a copy", false, 1300, 300},
        {"in place, shorter", true, 1300, 300},
        {"in place, longer", true, 300, 1300},
    };
    const fs::path path = At(L"list.fs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string oldText = ListText("x+", c.oldItems);
        const std::string newText = ListText("y*", c.newItems);
        std::vector<std::string> trace;
        {
            Write(path, oldText);
            Seam seam;
            if (c.inPlace) seam.failing["create copy"] = EACCES;
            ASSERT_EQ(ReplaceFile(path, newText).status, Status::Ok);
            for (const std::string& call : seam.calls)
                if (!seam.failing.contains(call)) trace.push_back(call);
        }
        std::cout << "Crash points of a save " << c.how << " (" << c.oldItems << " items by "
                  << c.newItems << "):\n";
        bool refusedSeen = false;
        for (std::size_t stop = 0; stop <= trace.size(); ++stop) {
            Write(path, oldText);
            {
                Seam seam;
                if (c.inPlace) seam.failing["create copy"] = EACCES;
                seam.stopAt = static_cast<long>(stop);
                ReplaceFile(path, newText);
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
            for (const std::wstring& name : Entries())
                if (name != L"list.fs") fs::remove(At(name));
        }
        EXPECT_EQ(refusedSeen, c.inPlace);
    }
}

TEST_F(WindowsFileRules, OnlyOurOwnStaleCopiesAreRemovedAtTheNextSave) {
    const std::string copy = "copy of a killed save";
    for (const wchar_t* name : {L".plotaris-Ab3dE9", L".plotaris-Fresh1", L".plotaris-abc",
                                L".plotaris-Abcdef7", L"list.fs", L".plotaris-Hard01"})
        Write(At(name), copy);
    ASSERT_TRUE(
        CreateHardLinkW(At(L".plotaris-Hard02").c_str(), At(L".plotaris-Hard01").c_str(), nullptr));
    fs::create_directory(At(L".plotaris-Fold01"));
    // An hour old, from before the program started, except the fresh one.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER hourAgo{{now.dwLowDateTime, now.dwHighDateTime}};
    hourAgo.QuadPart -= 3600ULL * 10000000ULL;
    const FILETIME old{hourAgo.LowPart, hourAgo.HighPart};
    for (const std::wstring& name : Entries()) {
        if (name == L".plotaris-Fresh1") continue;
        HANDLE h = CreateFileW(At(name).c_str(), FILE_WRITE_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &old));
        CloseHandle(h);
    }

    ASSERT_EQ(ReplaceFile(At(L"list.fs"), "new").status, Status::Ok);
    EXPECT_EQ(Entries(),
              (std::vector<std::wstring>{L".plotaris-Abcdef7", L".plotaris-Fold01",
                                         L".plotaris-Fresh1", L".plotaris-Hard01",
                                         L".plotaris-Hard02", L".plotaris-abc", L"list.fs"}));
    EXPECT_EQ(Read(At(L"list.fs")), "new");
}

TEST(WindowsNames, TheStartFolderAndItsTextKeepEveryLetter) {
    const std::wstring wide = L"C:\\Naudotojai\\Žydrūnė\\\u4e2d\\";
    const std::string text = plotaris::files::TextOfPath(wide);
    EXPECT_EQ(text,
              "C:\\Naudotojai\\\xC5\xBD"
              "ydr\xC5\xAB"
              "n\xC4\x97\\\xE4\xB8\xAD\\");
    EXPECT_EQ(plotaris::files::PathOfText(text).native(), wide);

    // The folder the program starts in, as Win32 gives it.
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    EXPECT_EQ(fs::current_path().native(), std::wstring(current));
}

// A link and a pipe of the host's file system, planted before the run (the test command's fixture):
// Wine shows a link to a folder as a reparse point in its folder's listing but opens it as the
// folder, so the rule cannot judge its owner, and refuses it wherever it stands in the name. (Wine
// 8 makes no link of its own: CreateSymbolicLinkW does nothing there.)
TEST(WindowsPlantedLinks, NothingIsReadOrWrittenThroughALinkThatCannotBeJudged) {
    const char* planted = std::getenv("PLOTARIS_PLANTED_LINKS");
    if (!planted) GTEST_SKIP() << "needs links planted on the host (PLOTARIS_PLANTED_LINKS)";
    const fs::path top = planted;
    ASSERT_TRUE(GetFileAttributesW((top / L"link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT)
        << "the planted link is not shown as a reparse point";
    EXPECT_EQ(ReplaceFile(top / L"link" / L"victim", "x").status, Status::ForeignLink);
    EXPECT_EQ(ReplaceFile(top / L"link" / L"created", "x").status, Status::ForeignLink);
    EXPECT_EQ(ReplaceFile(top / L"link", "x").status, Status::ForeignLink);
    for (const fs::path& name : {top / L"link" / L"victim", top / L"link"}) {
        SCOPED_TRACE(name.string());
        EXPECT_EQ(ReadRegularFile(name, {.limit = 100}).outcome.status, Status::ForeignLink);
    }
    std::ifstream victim(top / L"real" / L"victim", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious\n");
    EXPECT_FALSE(fs::exists(top / L"real" / L"created"));
    // The same folder under its own name is read.
    EXPECT_EQ(ReadRegularFile(top / L"real" / L"victim", {.limit = 100}).bytes, "precious\n");
}

// A pipe in a folder: Wine opens it as a file whose type is a pipe; reading it would wait for a
// writer that never comes.
TEST(WindowsPlantedLinks, APipeInAFolderIsNeitherReadNorReplaced) {
    const char* planted = std::getenv("PLOTARIS_PLANTED_LINKS");
    if (!planted) GTEST_SKIP() << "needs a pipe planted on the host (PLOTARIS_PLANTED_LINKS)";
    const fs::path pipe = fs::path(planted) / L"pipe";
    EXPECT_EQ(ReadRegularFile(pipe, {.limit = 100}).outcome.status, Status::NotRegular);
    EXPECT_EQ(ReplaceFile(pipe, "x").status, Status::NotRegular);
}

}  // namespace
