#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// windows.h makes ReplaceFile a name of its ReplaceFileA or ReplaceFileW; here it is ours. Include
// windows.h before this header.
#if defined(_WIN32) && defined(ReplaceFile)
#undef ReplaceFile
#endif

// Reading and writing the program's files with every file treated as possibly hostile: the name is
// walked part by part, the type is checked before a file is read, nothing blocks on opening, reads
// are bounded, and nothing is read or written through a link that another user planted, wherever
// it stands in the name. One interface, with a POSIX side (file_access_posix.cpp) and a Windows
// side (file_access_windows.cpp).
namespace plotaris::files {

// A name as the platform gives it: the file system's bytes on POSIX, UTF-16 on Windows.
using Path = std::filesystem::path;

enum class Status {
    Ok,
    Missing,        // no such file
    IsDirectory,    // a folder under that name
    NotRegular,     // a pipe, a device or a socket
    TooLarge,       // larger than the bound the caller gave
    ForeignLink,    // a link owned neither by this user nor by the folder's owner
    DanglingLink,   // a link to no file
    ReadOnly,       // the file may not be written by this user (root included)
    Changed,        // the name was given another file while it was being opened, twice in a row
    Unreplaceable,  // the folder refuses a new file in its place and the file refuses writing
    Failed,         // the system refused; `error` holds its errno
};

struct Outcome {
    Status status = Status::Ok;
    int error = 0;         // errno of a Failed step
    bool created = false;  // false when the failure came before the file could be created
};

struct ReadResult {
    Outcome outcome;
    std::string bytes;
};

struct ReadRules {
    std::size_t limit = 0;         // the most bytes read; a larger file is TooLarge
    bool prefixOnly = false;       // read the first `limit` bytes of a larger file instead
    bool trustedLinksOnly = true;  // a link that may not be followed, in any part, is ForeignLink
    bool mustBeWritable = false;   // a file this user may not change is ReadOnly
};

// Reads a regular file by the rules; memory stays within the file's size and the limit.
ReadResult ReadRegularFile(const Path& path, const ReadRules& rules);

// Writes `data` as the whole new content of the file. An existing file is replaced atomically by
// a complete copy made beside it (written, flushed, put in the file's place, and on POSIX the
// folder flushed), with its permission bits (on Windows its attributes); copies that an earlier,
// killed save of this user left there are removed first. Where the folder takes no new file in the
// file's place but the file may be written, it is rewritten in place, its new size reserved first,
// so that a full disk fails before any byte of it changes; its first byte is made zero while the
// rest is written and comes last, so that a crash leaves the earlier content, the new one, or a
// file that begins with a zero byte, which none of the program's readers takes. A read-only file, a
// file that is not regular and a link another user planted are refused.
Outcome ReplaceFile(const Path& path, std::string_view data);

// The name kept as text (the start folder in the settings state) and back: the bytes themselves on
// POSIX, UTF-8 on Windows.
std::string TextOfPath(const Path& path);
Path PathOfText(const std::string& text);

// The name every copy of ours has beside the file it replaces: ".plotaris-" and six letters or
// digits.
bool IsCopyName(std::string_view name);

// For tests: a hook asked before each system call of a write, with the call's name. It may let
// the call run, fail it with an errno without making it, or stop the write there as a crash
// would, with no clean-up after it.
namespace seam {
enum class Act { Go, Fail, Stop };
struct Answer {
    Act act = Act::Go;
    int error = 0;
};
using Hook = std::function<Answer(std::string_view call)>;
void SetHook(Hook hook);
}  // namespace seam

#ifndef _WIN32
// The POSIX side's rules of owners and permission bits.

// Whether a link may be followed, by the kernel's protected-links rule for shared folders, applied
// in every folder: the link belongs to the user running the program or to the owner of the
// folder it lies in.
bool LinkMayBeFollowed(const std::string& path);

// Whether the user may change the file: its write permission for this user, and for root at least
// one write bit, so that a file made read-only stays so for everyone.
bool WritableForUser(const struct stat& st);
#endif

}  // namespace plotaris::files
