#pragma once

// What the file rules' two sides, POSIX (file_access_posix.cpp) and Windows
// (file_access_windows.cpp), share with the common part (file_access.cpp). Not for other users.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "lists/file_access.h"

namespace plotaris::files {

inline constexpr std::string_view kCopyPrefix = ".plotaris-";
inline constexpr std::size_t kCopyRandom = 6;

inline Outcome Fail(int error, bool created = false) {
    return {Status::Failed, error, created};
}

inline Outcome With(Status status) {
    return {status, 0, false};
}

// Asked before each system call of a write; false, with errno set, when the seam fails it. Throws
// Stopped when the seam stops the write there.
bool Ahead(std::string_view call);
// Thrown by the seam to stop a write as a crash would: nothing after it runs.
struct Stopped {};

// A fresh name for a copy beside the file: the prefix and six random letters or digits.
std::string CopyName();

// Reads an opened file into `result.bytes` by the rules' bound: one byte more than the size seen,
// to notice a file that grows while it is read. `readSome` reads up to `count` bytes at `into`
// and gives how many (0 at the end), or -1 with `result.outcome` set.
using ReadSome = std::function<long long(char* into, std::size_t count, ReadResult& result)>;
void ReadBounded(std::size_t sizeSeen, const ReadRules& rules, ReadResult& result,
                 const ReadSome& readSome);

// One side's work. ReadOnce looks at the name once and opens what it names once; `changed` tells
// that the name was given another file in between. ReplaceOnce may throw Stopped.
ReadResult ReadOnce(const Path& path, const ReadRules& rules, bool& changed);
Outcome ReplaceOnce(const Path& path, std::string_view data);

}  // namespace plotaris::files
