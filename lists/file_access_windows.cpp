// The file rules on Windows: names are UTF-16 and made absolute as Win32 makes them, every folder
// of a name is held open without delete sharing while the file is found, written and replaced, so
// that none of them can be renamed or removed in between; a symbolic link or junction in any part
// is opened as itself (FILE_FLAG_OPEN_REPARSE_POINT) and followed only when it belongs to the user
// or to the owner of the folder it stands in; files are replaced by ReplaceFileW.
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <winioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "lists/file_access.h"
#include "lists/file_access_platform.h"

namespace plotaris::files {

namespace {

// As many links as one name may pass through, as on Linux.
constexpr int kMaxLinks = 40;

// When the program started: a copy of ours older than that belongs to a save that was killed.
const FILETIME kProgramStart = [] {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return now;
}();

// The outcomes speak errno, as on POSIX: Win32's reasons that the program tells apart.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOTSUP;
        case ERROR_CALL_NOT_IMPLEMENTED:
            return ENOSYS;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        default:
            return EIO;
    }
}

// errno from Win32's last error, for the step that just failed.
int Failed() {
    errno = ErrnoOf(GetLastError());
    return errno;
}

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }

    HANDLE get() const { return h_; }
    bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    // Closes the handle; false, with errno set, when the system reports an error.
    bool Close() {
        const BOOL closed = CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE));
        if (!closed) Failed();
        return closed;
    }
    void Reset() {
        if (ok()) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// The name made absolute, as every Win32 call would make it ("." and ".." taken away by the text).
std::optional<std::wstring> FullName(const std::wstring& name) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) {
            Failed();
            return std::nullopt;
        }
        if (n < full.size()) {
            full.resize(n);
            return full;
        }
        full.resize(n);
    }
}

// The root of an absolute name ("C:\", "\\server\share\", "\\?\C:\", "\\?\UNC\server\share\",
// "\\?\Volume{…}\") and where its parts begin; nothing for a device ("\\.\NUL", "\\.\pipe\…",
// "CON", "COM1" and any other name outside the drives' and shares' folders).
std::optional<std::size_t> RootLength(const std::wstring& full) {
    auto nextSeparator = [&](std::size_t from) {
        while (from < full.size() && !IsSeparator(full[from])) ++from;
        return from;
    };
    if (full.size() >= 3 && full[1] == L':' && IsSeparator(full[2])) return 3;
    if (full.size() < 2 || !IsSeparator(full[0]) || !IsSeparator(full[1])) return std::nullopt;
    if (full.size() >= 4 && (full[2] == L'?' || full[2] == L'.') && IsSeparator(full[3])) {
        const std::wstring rest = full.substr(4);
        if (rest.size() >= 3 && rest[1] == L':' && IsSeparator(rest[2])) return 7;
        if (rest.size() >= 4 && _wcsnicmp(rest.c_str(), L"UNC", 3) == 0 && IsSeparator(rest[3])) {
            const std::size_t server = nextSeparator(8);
            if (server >= full.size()) return std::nullopt;
            const std::size_t share = nextSeparator(server + 1);
            if (share >= full.size()) return std::nullopt;
            return share + 1;
        }
        if (full[2] == L'?' && _wcsnicmp(rest.c_str(), L"Volume{", 7) == 0) {
            const std::size_t volume = nextSeparator(4);
            if (volume >= full.size()) return std::nullopt;
            return volume + 1;
        }
        return std::nullopt;
    }
    const std::size_t server = nextSeparator(2);
    if (server >= full.size() || server == 2) return std::nullopt;
    const std::size_t share = nextSeparator(server + 1);
    if (share == server + 1) return std::nullopt;
    if (share >= full.size()) return std::nullopt;
    return share + 1;
}

std::vector<std::wstring> PartsOf(const std::wstring& rest) {
    std::vector<std::wstring> parts;
    std::size_t at = 0;
    while (at < rest.size()) {
        std::size_t end = at;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        if (end > at) parts.push_back(rest.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// Opens a part of a name as itself, not what a link in it points to. A folder is held without
// delete sharing, so that it cannot be renamed or removed while it is held.
Handle OpenAsItself(const std::wstring& name, DWORD access, bool shareDelete) {
    const DWORD share =
        FILE_SHARE_READ | FILE_SHARE_WRITE | (shareDelete ? FILE_SHARE_DELETE : DWORD{0});
    return Handle(CreateFileW(name.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

struct Identity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<BY_HANDLE_FILE_INFORMATION> InfoOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) {
        Failed();
        return std::nullopt;
    }
    return info;
}

Identity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// The security identifiers that count as the user's own: the user, and the owner the system gives
// what the user makes (the Administrators group for an elevated administrator).
const std::vector<std::vector<BYTE>>& UsersOwnSids() {
    static const std::vector<std::vector<BYTE>> sids = [] {
        std::vector<std::vector<BYTE>> found;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return found;
        for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
            DWORD size = 0;
            GetTokenInformation(token, kind, nullptr, 0, &size);
            std::vector<BYTE> buffer(size);
            if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size))
                continue;
            const PSID sid = kind == TokenUser
                                 ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                 : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
            const BYTE* bytes = static_cast<const BYTE*>(sid);
            found.emplace_back(bytes, bytes + GetLengthSid(sid));
        }
        CloseHandle(token);
        return found;
    }();
    return sids;
}

// The owner of what the handle holds; nothing when it cannot be read.
std::optional<std::vector<BYTE>> OwnerOf(HANDLE h) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::vector<BYTE>> sid;
    if (owner && IsValidSid(owner)) {
        const BYTE* bytes = static_cast<const BYTE*>(owner);
        sid.emplace(bytes, bytes + GetLengthSid(owner));
    }
    LocalFree(descriptor);
    return sid;
}

bool OwnedByUser(const std::vector<BYTE>& owner) {
    for (const std::vector<BYTE>& own : UsersOwnSids())
        if (own == owner) return true;
    return false;
}

// The protected-links rule, in Windows' terms: the link belongs to the user or to the owner of the
// folder it stands in.
bool LinkMayBeFollowed(HANDLE link, HANDLE folder) {
    const std::optional<std::vector<BYTE>> owner = OwnerOf(link);
    if (!owner) return false;
    if (OwnedByUser(*owner)) return true;
    const std::optional<std::vector<BYTE>> folderOwner = OwnerOf(folder);
    return folderOwner && *folderOwner == *owner;
}

// REPARSE_DATA_BUFFER, which only the driver kit's headers declare.
struct ReparseData {
    DWORD tag;
    WORD length;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
};
constexpr DWORD kSymlinkRelative = 1;

struct LinkTarget {
    std::wstring name;
    bool relative = false;
};

// Where a symbolic link or junction points; nothing for another kind of link, which is not
// followed.
std::optional<LinkTarget> TargetOf(HANDLE link) {
    std::vector<BYTE> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    if (!DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                         static_cast<DWORD>(buffer.size()), &got, nullptr)) {
        Failed();
        return std::nullopt;
    }
    ReparseData head{};
    if (got < sizeof head) return std::nullopt;
    std::memcpy(&head, buffer.data(), sizeof head);
    std::size_t pathsAt = sizeof head;
    DWORD flags = 0;
    if (head.tag == IO_REPARSE_TAG_SYMLINK) {
        if (got < pathsAt + sizeof flags) return std::nullopt;
        std::memcpy(&flags, buffer.data() + pathsAt, sizeof flags);
        pathsAt += sizeof flags;
    } else if (head.tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return std::nullopt;
    }
    if (pathsAt + head.substituteOffset + head.substituteLength > got) return std::nullopt;
    LinkTarget target;
    target.name.resize(head.substituteLength / sizeof(wchar_t));
    std::memcpy(target.name.data(), buffer.data() + pathsAt + head.substituteOffset,
                target.name.size() * sizeof(wchar_t));
    target.relative = (flags & kSymlinkRelative) != 0;
    // The object manager's names of drives and shares, as Win32 names them.
    if (target.name.starts_with(L"\\??\\")) {
        target.name.replace(0, 4, L"\\\\?\\");
        if (target.name.size() >= 7 && target.name[5] == L':') target.name.erase(0, 4);
        if (_wcsnicmp(target.name.c_str(), L"\\\\?\\UNC\\", 8) == 0)
            target.name.replace(0, 8, L"\\\\");
    }
    return target;
}

// The file a name stands for: its folder (held open, as all folders before it) and its name there,
// found part by part so that no link is followed that the rule refuses. Links are followed only to
// a file that exists.
struct Target {
    Outcome outcome;
    std::vector<Handle> held;  // every folder of the name, the root first
    std::wstring folder;       // the last of them, ending with a separator
    std::wstring name;
    Handle file;  // the file itself, opened as itself with delete sharing
    bool exists = false;
    BY_HANDLE_FILE_INFORMATION info{};

    std::wstring Full() const { return folder + name; }
};

Target Resolve(const std::wstring& given, bool trustedLinksOnly) {
    Target t;
    if (given.empty()) {
        t.outcome = With(Status::Missing);
        return t;
    }
    std::optional<std::wstring> full = FullName(given);
    bool endsInFolder = IsSeparator(given.back());
    bool lastWasLink = false;
    int links = 0;
    while (full) {
        const std::optional<std::size_t> rootLength = RootLength(*full);
        if (!rootLength) {
            // A device or a pipe: nothing to open.
            t.outcome = With(Status::NotRegular);
            return t;
        }
        t.held.clear();
        t.folder = full->substr(0, *rootLength);
        for (wchar_t& c : t.folder)
            if (c == L'/') c = L'\\';
        Handle root = OpenAsItself(t.folder, FILE_READ_ATTRIBUTES | READ_CONTROL, false);
        if (!root.ok()) {
            t.outcome = Fail(Failed());
            return t;
        }
        t.held.push_back(std::move(root));
        const std::vector<std::wstring> parts = PartsOf(full->substr(*rootLength));
        full.reset();
        for (std::size_t i = 0; i < parts.size() && !full; ++i) {
            const bool last = i + 1 == parts.size();
            const std::wstring name = t.folder + parts[i];
            Handle h = OpenAsItself(name, FILE_READ_ATTRIBUTES | READ_CONTROL, last);
            if (!h.ok()) {
                const DWORD error = GetLastError();
                const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
                if (missing && last && !endsInFolder) {
                    t.name = parts[i];
                    t.outcome = With(lastWasLink ? Status::DanglingLink : Status::Missing);
                } else if (missing && lastWasLink) {
                    t.outcome = With(Status::DanglingLink);
                } else {
                    t.outcome = Fail(ErrnoOf(error));
                }
                return t;
            }
            FILE_ATTRIBUTE_TAG_INFO tag{};
            if (!GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
                t.outcome = Fail(Failed());
                return t;
            }
            const bool reparse = (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            // The folder's listing also says what the entry is: Wine shows a link of the host's
            // file system as a reparse point there only, and opens it as what it points to.
            const DWORD listed = GetFileAttributesW(name.c_str());
            const bool listedAsLink = !reparse && listed != INVALID_FILE_ATTRIBUTES &&
                                      (listed & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (listedAsLink) {
                // A link that cannot be opened as itself cannot be judged.
                t.outcome = With(Status::ForeignLink);
                return t;
            }
            if (reparse && IsReparseTagNameSurrogate(tag.ReparseTag)) {
                if (trustedLinksOnly && !LinkMayBeFollowed(h.get(), t.held.back().get())) {
                    t.outcome = With(Status::ForeignLink);
                    return t;
                }
                const std::optional<LinkTarget> target = TargetOf(h.get());
                if (!target) {
                    t.outcome = With(Status::ForeignLink);
                    return t;
                }
                if (++links > kMaxLinks) {
                    t.outcome = Fail(ELOOP);
                    return t;
                }
                if (target->name.empty()) {
                    t.outcome = With(Status::DanglingLink);
                    return t;
                }
                std::wstring next = target->relative ? t.folder + target->name : target->name;
                for (std::size_t j = i + 1; j < parts.size(); ++j) next += L'\\' + parts[j];
                if (last) {
                    lastWasLink = true;
                    endsInFolder = endsInFolder || IsSeparator(target->name.back());
                }
                full = FullName(next);
                if (!full) {
                    t.outcome = Fail(errno);
                    return t;
                }
                break;
            }
            const bool folder = (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (last && !folder) {
                if (endsInFolder) {
                    t.outcome = Fail(ENOTDIR);
                    return t;
                }
                t.name = parts[i];
                t.exists = true;
                // A pipe or a device has no file information to ask for.
                if (GetFileType(h.get()) != FILE_TYPE_DISK) {
                    t.outcome = With(Status::NotRegular);
                    return t;
                }
                const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(h.get());
                if (!info) {
                    t.outcome = Fail(errno);
                    return t;
                }
                t.info = *info;
                t.file = std::move(h);
                return t;
            }
            if (!folder) {
                t.outcome = Fail(ENOTDIR);
                return t;
            }
            if (last) {
                t.exists = true;
                t.outcome = With(Status::IsDirectory);
                return t;
            }
            // Opened without delete sharing, as every folder of the name, and held.
            t.held.push_back(std::move(h));
            t.folder = name + L'\\';
        }
        if (!full) {
            // The name ends in a folder (a root, or parts that all were folders).
            t.exists = true;
            t.outcome = With(Status::IsDirectory);
            return t;
        }
    }
    t.outcome = Fail(errno);
    return t;
}

bool WriteAll(HANDLE h, std::string_view data, std::uint64_t at, const char* call) {
    while (!data.empty()) {
        if (!Ahead(call)) return false;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(h, data.data(), chunk, &written, &where)) {
            Failed();
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data.remove_prefix(written);
        at += written;
    }
    return true;
}

bool Flush(HANDLE h, const char* call) {
    if (!Ahead(call)) return false;
    if (FlushFileBuffers(h)) return true;
    Failed();
    return false;
}

bool Earlier(const FILETIME& a, const FILETIME& b) {
    return CompareFileTime(&a, &b) < 0;
}

// Copies of ours that a killed save left in the folder: our name, a file of this user with no
// other name, last changed before the program started.
void RemoveStaleCopies(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = folder + L".plotaris-*";
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name;
        for (const wchar_t* c = found.cFileName; *c; ++c)
            name += *c < 0x80 ? static_cast<char>(*c) : '?';
        if (!IsCopyName(name) ||
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        Handle copy = OpenAsItself(folder + found.cFileName,
                                   DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES, true);
        if (!copy.ok()) continue;
        const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(copy.get());
        const std::optional<std::vector<BYTE>> owner = OwnerOf(copy.get());
        if (!info || !owner || !OwnedByUser(*owner) || info->nNumberOfLinks != 1 ||
            (info->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            !Earlier(info->ftLastWriteTime, kProgramStart))
            continue;
        // Removed through the handle that was judged, so nothing can be swapped in.
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(copy.get(), FileDispositionInfo, &remove, sizeof remove);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::uint64_t SizeOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

// Rewrites the file in its place, in an order that leaves, whenever it stops, the earlier content
// (its size reserved), a file whose first byte is zero, or the new content.
Outcome RewriteInPlace(Target& t, std::string_view data) {
    t.file.Reset();
    Handle file;
    if (Ahead("open file")) {
        file = Handle(CreateFileW(t.Full().c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file.ok()) Failed();
    }
    if (!file.ok()) {
        if (errno == EACCES || errno == EPERM) return With(Status::Unreplaceable);
        return Fail(errno);
    }
    const std::optional<BY_HANDLE_FILE_INFORMATION> opened = InfoOf(file.get());
    if (!opened || GetFileType(file.get()) != FILE_TYPE_DISK ||
        IdentityOf(*opened) != IdentityOf(t.info) ||
        (opened->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return With(Status::NotRegular);
    // Only a growing file is reserved for: a reservation below the size would cut the file.
    if (data.size() > SizeOf(*opened)) {
        FILE_ALLOCATION_INFO reserve{};
        reserve.AllocationSize.QuadPart = static_cast<LONGLONG>(data.size());
        bool reserved = Ahead("reserve");
        if (reserved &&
            !SetFileInformationByHandle(file.get(), FileAllocationInfo, &reserve, sizeof reserve))
            reserved = Failed() == ENOTSUP || errno == ENOSYS || errno == EINVAL;
        // A file system without reservations (and Wine, which has none) still gets the rewrite;
        // any other refusal (a full disk) comes before the first byte changes.
        if (!reserved) return Fail(errno, true);
    }
    bool ok = true;
    if (data.size() > 1) {
        ok = WriteAll(file.get(), std::string_view("\0", 1), 0, "write zero first byte") &&
             Flush(file.get(), "fsync zero first byte") &&
             WriteAll(file.get(), data.substr(1), 1, "write rest");
    }
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(data.size());
    ok = ok && Ahead("truncate");
    if (ok && !SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &end, sizeof end)) {
        Failed();
        ok = false;
    }
    ok = ok && Flush(file.get(), "fsync rest");
    if (ok && !data.empty()) {
        ok = WriteAll(file.get(), data.substr(0, 1), 0, "write first byte") &&
             Flush(file.get(), "fsync first byte");
    }
    int error = errno;
    if (ok && !Ahead("close file")) {
        ok = false;
        error = errno;
    }
    if (!file.Close() && ok) {
        ok = false;
        error = errno;
    }
    return ok ? Outcome{Status::Ok, 0, true} : Fail(error, true);
}

// Makes a complete copy beside the file and puts it in the file's place (ReplaceFileW keeps the
// file's attributes and permissions); where the folder takes no copy, or refuses the replacement,
// the file is rewritten in place.
Outcome Replace(Target& t, std::string_view data) {
    RemoveStaleCopies(t.folder);

    // The copy has the file's attributes from the start, also where ReplaceFileW does not carry
    // them over (Wine).
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD kept = t.exists ? t.info.dwFileAttributes & kKept : 0;
    const DWORD attributes = kept ? kept : FILE_ATTRIBUTE_NORMAL;
    std::wstring copy;
    Handle file;
    int error = 0;
    for (int attempt = 0; attempt < 100 && !file.ok(); ++attempt) {
        const std::string name = CopyName();
        copy = t.folder + std::wstring(name.begin(), name.end());
        if (!Ahead("create copy")) {
            error = errno;
            break;
        }
        file = Handle(CreateFileW(copy.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  attributes, nullptr));
        if (!file.ok()) error = Failed();
        if (!file.ok() && error != EEXIST) break;
    }
    if (!file.ok()) {
        // A folder that takes no new file, with a file in it that may be written.
        if (t.exists && (error == EACCES || error == EPERM || error == EROFS))
            return RewriteInPlace(t, data);
        return Fail(error);
    }

    bool ok = WriteAll(file.get(), data, 0, "write copy") && Flush(file.get(), "fsync copy") &&
              Ahead("close copy");
    error = errno;
    if (!file.Close() && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        DeleteFileW(copy.c_str());
        return Fail(error, true);
    }
    // The file's own handle would stand in the way of its replacement.
    t.file.Reset();
    const std::wstring target = t.Full();
    bool renamed = Ahead("rename");
    if (renamed) {
        renamed = t.exists ? ReplaceFileW(target.c_str(), copy.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                           : MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!renamed) Failed();
    }
    if (!renamed) {
        error = errno;
        DeleteFileW(copy.c_str());
        // A file the user may write but not replace (no right to delete it).
        if (t.exists && (error == EACCES || error == EPERM)) return RewriteInPlace(t, data);
        return Fail(error, true);
    }
    return {Status::Ok, 0, true};
}

}  // namespace

std::string TextOfPath(const Path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

Path PathOfText(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return Path(wide);
}

ReadResult ReadOnce(const Path& path, const ReadRules& rules, bool& changed) {
    ReadResult result;
    changed = false;
    Target t = Resolve(path.native(), rules.trustedLinksOnly);
    if (t.outcome.status != Status::Ok) {
        result.outcome = t.outcome;
        return result;
    }
    if (rules.mustBeWritable && (t.info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
        result.outcome = With(Status::ReadOnly);
        return result;
    }
    const std::size_t limit = rules.limit;
    if (!rules.prefixOnly && SizeOf(t.info) > limit) {
        result.outcome = With(Status::TooLarge);
        return result;
    }

    const DWORD access = GENERIC_READ | (rules.mustBeWritable ? GENERIC_WRITE : DWORD{0});
    Handle file(CreateFileW(t.Full().c_str(), access,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.ok()) {
        const DWORD error = GetLastError();
        // Gone: another file came under the name.
        changed = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (changed) {
            result.outcome = With(Status::Changed);
        } else if (error == ERROR_ACCESS_DENIED && rules.mustBeWritable) {
            result.outcome = With(Status::ReadOnly);
        } else {
            result.outcome = Fail(ErrnoOf(error));
        }
        return result;
    }
    const std::optional<BY_HANDLE_FILE_INFORMATION> opened = InfoOf(file.get());
    if (!opened) {
        result.outcome = Fail(errno);
        return result;
    }
    if (IdentityOf(*opened) != IdentityOf(t.info) || GetFileType(file.get()) != FILE_TYPE_DISK) {
        changed = true;
        result.outcome = With(Status::Changed);
        return result;
    }

    const std::uint64_t size = SizeOf(*opened);
    ReadBounded(static_cast<std::size_t>(std::min<std::uint64_t>(size, rules.limit)), rules, result,
                [&file](char* into, std::size_t count, ReadResult& r) -> long long {
                    DWORD got = 0;
                    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
                    if (!ReadFile(file.get(), into, want, &got, nullptr)) {
                        r.outcome = Fail(Failed(), true);
                        return -1;
                    }
                    return got;
                });
    return result;
}

Outcome ReplaceOnce(const Path& path, std::string_view data) {
    Target t = Resolve(path.native(), /*trustedLinksOnly=*/true);
    if (t.outcome.status != Status::Ok && t.outcome.status != Status::Missing) return t.outcome;
    // Windows' read-only attribute holds for everyone, administrators too.
    if (t.exists && (t.info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        return With(Status::ReadOnly);
    return Replace(t, data);
}

}  // namespace plotaris::files
