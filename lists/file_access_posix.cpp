// The file rules on POSIX systems: names are the file system's bytes, walked part by part from open
// folders with openat, and files replaced by renameat in the folder that was checked.
#include "lists/file_access.h"
#include "lists/file_access_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace plotaris::files {

namespace {

// The kernel's protected-links rule for shared folders, applied in every folder: a link is
// followed when it belongs to the user or to the owner of the folder it lies in.
bool OwnerMayBeFollowed(const struct stat& link, const struct stat& folder) {
    return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;

// When the program started: a copy of ours older than that belongs to a save that was killed.
const std::timespec kProgramStart = [] {
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }

    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes the descriptor and gives close's result.
    int Close() { return ::close(std::exchange(fd_, -1)); }

  private:
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool InGroup(gid_t gid) {
    if (gid == getegid()) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    }
    return false;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Earlier(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The parts of a name, without empty parts and ".".
void PushParts(std::string_view path, std::deque<std::string>& parts) {
    std::vector<std::string> found;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") found.emplace_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    parts.insert(parts.begin(), found.begin(), found.end());
}

std::optional<std::string> LinkText(int fd) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t n = readlinkat(fd, "", text.data(), text.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        if (text.size() >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        text.resize(text.size() * 2);
    }
}

Fd OpenPath(int at, const char* name, int extra = 0) {
    return Fd(openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | extra));
}

// The file a path names: the open folder it lies in and its name there, found part by part so
// that no link is followed that the rule refuses and nothing can be swapped under the folder once
// it is open. Links are followed only to a file that exists.
struct Target {
    Outcome outcome;
    Fd folder;  // O_PATH
    std::string name;
    bool exists = false;
    struct stat st {};
};

Target Resolve(const std::string& path, bool trustedLinksOnly) {
    Target t;
    if (path.empty()) {
        t.outcome = With(Status::Missing);
        return t;
    }
    Fd folder = OpenPath(AT_FDCWD, path[0] == '/' ? "/" : ".", O_DIRECTORY);
    if (!folder.ok()) {
        t.outcome = Fail(errno);
        return t;
    }
    std::deque<std::string> parts;
    PushParts(path, parts);
    bool endsInFolder = path.back() == '/';
    bool lastWasLink = false;
    int links = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty();
        if (part == "..") {
            Fd up = OpenPath(folder.get(), "..", O_DIRECTORY);
            if (!up.ok()) {
                t.outcome = Fail(errno);
                return t;
            }
            folder = std::move(up);
            if (last) break;
            continue;
        }
        Fd fd = OpenPath(folder.get(), part.c_str());
        struct stat st {};
        if (!fd.ok() || fstat(fd.get(), &st) != 0) {
            const int error = errno;
            if (error == ENOENT && last && !endsInFolder) {
                t.folder = std::move(folder);
                t.name = part;
                t.outcome = With(lastWasLink ? Status::DanglingLink : Status::Missing);
            } else if (error == ENOENT && lastWasLink) {
                t.outcome = With(Status::DanglingLink);
            } else {
                t.outcome = Fail(error);
            }
            return t;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat owner {};
            if (fstat(folder.get(), &owner) != 0) {
                t.outcome = Fail(errno);
                return t;
            }
            if (trustedLinksOnly && !OwnerMayBeFollowed(st, owner)) {
                t.outcome = With(Status::ForeignLink);
                return t;
            }
            const std::optional<std::string> target = LinkText(fd.get());
            if (!target) {
                t.outcome = Fail(errno);
                return t;
            }
            if (++links > kMaxLinks) {
                t.outcome = Fail(ELOOP);
                return t;
            }
            if (target->empty()) {
                t.outcome = With(Status::DanglingLink);
                return t;
            }
            if ((*target)[0] == '/') {
                folder = OpenPath(AT_FDCWD, "/", O_DIRECTORY);
                if (!folder.ok()) {
                    t.outcome = Fail(errno);
                    return t;
                }
            }
            if (last) {
                lastWasLink = true;
                endsInFolder = endsInFolder || target->back() == '/';
            }
            PushParts(*target, parts);
            if (parts.empty()) break;  // a link to "/" or "."
            continue;
        }
        if (last && !S_ISDIR(st.st_mode)) {
            if (endsInFolder) {
                t.outcome = Fail(ENOTDIR);
                return t;
            }
            t.folder = std::move(folder);
            t.name = part;
            t.st = st;
            t.exists = true;
            if (!S_ISREG(st.st_mode)) t.outcome = With(Status::NotRegular);
            return t;
        }
        if (!S_ISDIR(st.st_mode)) {
            t.outcome = Fail(ENOTDIR);
            return t;
        }
        folder = std::move(fd);
        if (last) break;
    }
    // The name ends in a folder.
    t.exists = true;
    t.outcome = With(Status::IsDirectory);
    return t;
}

bool WriteAll(int fd, std::string_view data, off_t at, const char* call) {
    while (!data.empty()) {
        if (!Ahead(call)) return false;
        const ssize_t n = pwrite(fd, data.data(), data.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A short write of 0 bytes leaves no errno; the disk is what is short.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// Flushes the folder, so that the rename outlives a crash of the system. A folder this user may
// not read cannot be flushed, and some file systems do not flush folders; neither is a failure.
bool FlushFolder(int folder) {
    if (!Ahead("open folder")) return true;
    Fd dir(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok()) return true;
    if (!Ahead("fsync folder")) return false;
    if (fsync(dir.get()) == 0) return true;
    return errno == EINVAL || errno == EROFS;
}

// Copies of ours that a killed save left in the folder: our name, a regular file of this user
// with no other name, last changed before the program started.
void RemoveStaleCopies(int folder) {
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* listing = fdopendir(fd);
    if (!listing) {
        close(fd);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(listing)) {
        if (!IsCopyName(entry->d_name)) continue;
        struct stat st {};
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 &&
            Earlier(st.st_mtim, kProgramStart))
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale) unlinkat(fd, name.c_str(), 0);
    closedir(listing);
}

// Rewrites the file in its place, in an order that leaves, whenever it stops, the earlier content
// (its size reserved), a file whose first byte is zero, or the new content.
Outcome RewriteInPlace(const Target& t, std::string_view data) {
    Fd fd(Ahead("open file") ? openat(t.folder.get(), t.name.c_str(),
                                      O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW)
                             : -1);
    if (!fd.ok()) {
        if (errno == EACCES || errno == EPERM) return With(Status::Unreplaceable);
        return Fail(errno);
    }
    struct stat opened {};
    if (fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, t.st))
        return With(Status::NotRegular);
    if (!data.empty()) {
        const int reserved = Ahead("reserve")
                                 ? posix_fallocate(fd.get(), 0, static_cast<off_t>(data.size()))
                                 : errno;
        // A file system without the call still gets the rewrite; any other refusal (a full disk)
        // comes before the first byte changes.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != ENOSYS) {
            struct stat now {};
            if (fstat(fd.get(), &now) == 0 && now.st_size > opened.st_size &&
                ftruncate(fd.get(), opened.st_size) != 0) {
            }
            return Fail(reserved, true);
        }
    }
    const auto size = static_cast<off_t>(data.size());
    bool ok = true;
    if (data.size() > 1) {
        ok = WriteAll(fd.get(), std::string_view("\0", 1), 0, "write zero first byte") &&
             Ahead("fsync zero first byte") && fsync(fd.get()) == 0 &&
             WriteAll(fd.get(), data.substr(1), 1, "write rest");
    }
    ok = ok && Ahead("truncate") && ftruncate(fd.get(), size) == 0 && Ahead("fsync rest") &&
         fsync(fd.get()) == 0;
    if (ok && !data.empty()) {
        ok = WriteAll(fd.get(), data.substr(0, 1), 0, "write first byte") &&
             Ahead("fsync first byte") && fsync(fd.get()) == 0;
    }
    int error = errno;
    if (ok && !Ahead("close file")) {
        ok = false;
        error = errno;
    }
    if (fd.Close() != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? Outcome{Status::Ok, 0, true} : Fail(error, true);
}

// Makes a complete copy beside the file and renames it over the file; where the folder takes no
// copy, or refuses the rename, the file is rewritten in place.
Outcome Replace(const Target& t, std::string_view data) {
    const int folder = t.folder.get();
    RemoveStaleCopies(folder);

    std::string name;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd.ok(); ++attempt) {
        name = CopyName();
        if (!Ahead("create copy")) break;
        fd = Fd(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                       0600));
        if (!fd.ok() && errno != EEXIST) break;
    }
    if (!fd.ok()) {
        const int error = errno;
        // A folder that takes no new file, with a file in it that may be written.
        if (t.exists && (error == EACCES || error == EPERM || error == EROFS))
            return RewriteInPlace(t, data);
        return Fail(error);
    }

    mode_t mode = 0;
    if (t.exists) {
        mode = t.st.st_mode & 0777;
        // Root replacing another user's file gives it back to its owner.
        if (geteuid() == 0 && fchown(fd.get(), t.st.st_uid, t.st.st_gid) != 0) {
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), data, 0, "write copy") &&
              Ahead("fsync copy") && fsync(fd.get()) == 0 && Ahead("close copy");
    int error = errno;
    if (fd.Close() != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && (!Ahead("rename") || renameat(folder, name.c_str(), folder, t.name.c_str()) != 0)) {
        error = errno;
        unlinkat(folder, name.c_str(), 0);
        // A shared folder with the sticky bit lets only the file's owner replace it; the file
        // itself may still be writable.
        if (t.exists && (error == EPERM || error == EACCES)) return RewriteInPlace(t, data);
        return Fail(error, true);
    }
    if (!ok) {
        unlinkat(folder, name.c_str(), 0);
        return Fail(error, true);
    }
    if (!FlushFolder(folder)) return Fail(errno, true);
    return {Status::Ok, 0, true};
}

}  // namespace

bool LinkMayBeFollowed(const std::string& path) {
    struct stat link {};
    struct stat folder {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
    if (stat(FolderOf(path).c_str(), &folder) != 0) return false;
    return OwnerMayBeFollowed(link, folder);
}

bool WritableForUser(const struct stat& st) {
    const uid_t user = geteuid();
    if (user == 0) return (st.st_mode & 0222) != 0;
    if (st.st_uid == user) return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// One look at the name and one open of what it names. `changed` tells that the name was given
// another file between the look and the open.
ReadResult ReadOnce(const Path& path, const ReadRules& rules, bool& changed) {
    ReadResult result;
    changed = false;
    const Target t = Resolve(path.native(), rules.trustedLinksOnly);
    if (t.outcome.status != Status::Ok) {
        result.outcome = t.outcome;
        return result;
    }
    if (rules.mustBeWritable && !WritableForUser(t.st)) {
        result.outcome = With(Status::ReadOnly);
        return result;
    }
    const std::size_t limit = rules.limit;
    if (!rules.prefixOnly && static_cast<unsigned long long>(t.st.st_size) > limit) {
        result.outcome = With(Status::TooLarge);
        return result;
    }

    // Not blocking: should the name have become a pipe since it was looked at, open returns.
    const int flags =
        (rules.mustBeWritable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
    Fd fd(openat(t.folder.get(), t.name.c_str(), flags));
    if (!fd.ok()) {
        // Gone, or a link now: another file came under the name.
        changed = errno == ENOENT || errno == ELOOP;
        result.outcome = changed ? With(Status::Changed) : Fail(errno);
        return result;
    }
    struct stat opened {};
    if (fstat(fd.get(), &opened) != 0) {
        result.outcome = Fail(errno);
        return result;
    }
    if (!SameFile(opened, t.st)) {
        changed = true;
        result.outcome = With(Status::Changed);
        return result;
    }

    ReadBounded(static_cast<std::size_t>(opened.st_size), rules, result,
                [&fd](char* into, std::size_t count, ReadResult& r) -> long long {
                    for (;;) {
                        const ssize_t n = read(fd.get(), into, count);
                        if (n >= 0) return n;
                        if (errno == EINTR) continue;
                        r.outcome = Fail(errno, true);
                        return -1;
                    }
                });
    return result;
}

std::string TextOfPath(const Path& path) {
    return path.native();
}

Path PathOfText(const std::string& text) {
    return Path(text);
}

Outcome ReplaceOnce(const Path& path, std::string_view data) {
    const Target t = Resolve(path.native(), /*trustedLinksOnly=*/true);
    if (t.outcome.status != Status::Ok && t.outcome.status != Status::Missing) return t.outcome;
    if (t.exists && !WritableForUser(t.st)) return With(Status::ReadOnly);
    return Replace(t, data);
}

}  // namespace plotaris::files
