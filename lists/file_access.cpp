// The file rules: the program's files read and written as the file system's bytes, every file
// treated as possibly hostile, and replaced atomically.
#include "lists/file_access.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace plotaris::files {

namespace {

Outcome Fail(int error, bool created = false) {
    return {Status::Failed, error, created};
}

Outcome With(Status status) {
    return {status, 0, false};
}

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

// The file a path names, its links followed only as the rule allows. `final` is where the data
// lives: the path itself, or the link's resolved target.
struct Target {
    Outcome outcome;
    bool exists = false;
    struct stat st {};
    std::string final;
};

Target Resolve(const std::string& path, bool trustedLinksOnly) {
    Target t;
    t.final = path;
    struct stat lst {};
    if (lstat(path.c_str(), &lst) != 0) {
        t.outcome = errno == ENOENT ? With(Status::Missing) : Fail(errno);
        return t;
    }
    t.st = lst;
    if (S_ISLNK(lst.st_mode)) {
        if (trustedLinksOnly && !LinkMayBeFollowed(path)) {
            t.outcome = With(Status::ForeignLink);
            return t;
        }
        if (stat(path.c_str(), &t.st) != 0) {
            t.outcome = errno == ENOENT ? With(Status::DanglingLink) : Fail(errno);
            return t;
        }
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                               &std::free);
        if (!real) {
            t.outcome = Fail(errno);
            return t;
        }
        t.final = real.get();
    }
    t.exists = true;
    if (S_ISDIR(t.st.st_mode)) {
        t.outcome = With(Status::IsDirectory);
    } else if (!S_ISREG(t.st.st_mode)) {
        t.outcome = With(Status::NotRegular);
    }
    return t;
}

bool WriteAll(int fd, std::string_view data, off_t at, bool positioned) {
    while (!data.empty()) {
        const ssize_t n = positioned ? pwrite(fd, data.data(), data.size(), at)
                                     : write(fd, data.data(), data.size());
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

// Makes a complete copy beside the file and renames it over the file. Returns false with errno
// set when the copy could not even be created.
bool CreateCopy(const Target& t, std::string_view data, Outcome& outcome) {
    std::string name = FolderOf(t.final) + "/.plotaris-XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;

    mode_t mode = 0;
    if (t.exists) {
        mode = t.st.st_mode & 0777;
        // Root replacing another user's file gives it back to its owner.
        if (geteuid() == 0 && fchown(fd, t.st.st_uid, t.st.st_gid) != 0) {
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data, 0, false) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(name.c_str(), t.final.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(name.c_str());
        outcome = Fail(error, true);
    } else {
        outcome = {Status::Ok, 0, true};
    }
    return true;
}

Outcome RewriteInPlace(const Target& t, std::string_view data) {
    const int fd = open(t.final.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Fail(errno);
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, t.st)) {
        close(fd);
        return With(Status::NotRegular);
    }
    if (!data.empty()) {
        const int reserved = posix_fallocate(fd, 0, static_cast<off_t>(data.size()));
        // A file system without the call still gets the rewrite; any other refusal (a full disk)
        // comes before the first byte changes.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != ENOSYS) {
            struct stat now {};
            if (fstat(fd, &now) == 0 && now.st_size > opened.st_size &&
                ftruncate(fd, opened.st_size) != 0) {
            }
            close(fd);
            return Fail(reserved, true);
        }
    }
    bool ok = WriteAll(fd, data, 0, true) && ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
              fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? Outcome{Status::Ok, 0, true} : Fail(error, true);
}

}  // namespace

bool LinkMayBeFollowed(const std::string& path) {
    struct stat link {};
    struct stat folder {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return false;
    if (stat(FolderOf(path).c_str(), &folder) != 0) return false;
    return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

bool WritableForUser(const struct stat& st) {
    const uid_t user = geteuid();
    if (user == 0) return (st.st_mode & 0222) != 0;
    if (st.st_uid == user) return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

ReadResult ReadRegularFile(const std::string& path, const ReadRules& rules) {
    ReadResult result;
    const Target t = Resolve(path, rules.trustedLinksOnly);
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
    const int fd = open(t.final.c_str(), flags);
    if (fd < 0) {
        result.outcome = Fail(errno);
        return result;
    }
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, t.st)) {
        close(fd);
        result.outcome = With(Status::NotRegular);
        return result;
    }

    // One byte more than the size seen, to notice a file that grows while it is read.
    std::string& bytes = result.bytes;
    bytes.resize(std::min(static_cast<std::size_t>(opened.st_size), limit) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit) break;
            bytes.resize(std::min(limit + 1, bytes.size() + 65536));
        }
        const ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.outcome = Fail(errno, true);
            close(fd);
            bytes.clear();
            return result;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    close(fd);
    if (filled > limit && rules.prefixOnly) {
        filled = limit;
    } else if (filled > limit) {
        bytes.clear();
        result.outcome = With(Status::TooLarge);
        return result;
    }
    bytes.resize(filled);
    return result;
}

Outcome ReplaceFile(const std::string& path, std::string_view data) {
    const Target t = Resolve(path, /*trustedLinksOnly=*/true);
    if (t.outcome.status != Status::Ok && t.outcome.status != Status::Missing) return t.outcome;
    if (t.exists && !WritableForUser(t.st)) return With(Status::ReadOnly);

    Outcome outcome;
    if (CreateCopy(t, data, outcome)) return outcome;
    const int error = errno;
    // A folder that takes no new file, with a file in it that may be written.
    if (t.exists && (error == EACCES || error == EPERM || error == EROFS))
        return RewriteInPlace(t, data);
    return Fail(error);
}

}  // namespace plotaris::files
