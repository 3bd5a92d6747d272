#pragma once

#include <sys/stat.h>
#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing the program's files as the file system's bytes, with every file treated as
// possibly hostile: the type is checked before a file is opened, nothing blocks on opening, reads
// are bounded, and nothing is written through a link that another user planted.
namespace plotaris::files {

enum class Status {
    Ok,
    Missing,       // no such file
    IsDirectory,   // a folder under that name
    NotRegular,    // a pipe, a device or a socket
    TooLarge,      // larger than the bound the caller gave
    ForeignLink,   // a link owned neither by this user nor by the folder's owner
    DanglingLink,  // a link to no file
    ReadOnly,      // the file may not be written by this user (root included)
    Failed,        // the system refused; `error` holds its errno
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

// Whether a link may be followed, by the kernel's protected-links rule for shared folders: the
// link belongs to the user running the program or to the owner of the folder it lies in.
bool LinkMayBeFollowed(const std::string& path);

// Whether the user may change the file: its write permission for this user, and for root at least
// one write bit, so that a file made read-only stays so for everyone.
bool WritableForUser(const struct stat& st);

struct ReadRules {
    std::size_t limit = 0;          // the most bytes read; a larger file is TooLarge
    bool prefixOnly = false;        // read the first `limit` bytes of a larger file instead
    bool trustedLinksOnly = false;  // a link that may not be followed is ForeignLink
    bool mustBeWritable = false;    // a file this user may not change is ReadOnly
};

// Reads a regular file by the rules; memory stays within the file's size and the limit.
ReadResult ReadRegularFile(const std::string& path, const ReadRules& rules);

// Writes `data` as the whole new content of the file. An existing file is replaced atomically by
// a complete copy made beside it, with its permission bits; where the folder takes no new file
// but the file may be written, it is rewritten in place, its new size reserved first, so that a
// full disk fails before any byte of it changes. A read-only file, a file that is not regular and
// a link another user planted are refused.
Outcome ReplaceFile(const std::string& path, std::string_view data);

}  // namespace plotaris::files
