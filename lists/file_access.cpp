// The file rules' common part: the seam of the writes, the names of our copies, and the one look
// more at a name that changed while it was opened. The work is done by the platform's side.
#include "lists/file_access.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

#include "lists/file_access_platform.h"

namespace plotaris::files {

namespace {

seam::Hook& CurrentHook() {
    static seam::Hook hook;
    return hook;
}

}  // namespace

bool Ahead(std::string_view call) {
    if (!CurrentHook()) return true;
    const seam::Answer answer = CurrentHook()(call);
    if (answer.act == seam::Act::Stop) throw Stopped{};
    if (answer.act == seam::Act::Fail) {
        errno = answer.error;
        return false;
    }
    return true;
}

std::string CopyName() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name(kCopyPrefix);
    for (std::size_t i = 0; i < kCopyRandom; ++i) name += kLetters[pick(random)];
    return name;
}

bool IsCopyName(std::string_view name) {
    if (name.size() != kCopyPrefix.size() + kCopyRandom || !name.starts_with(kCopyPrefix))
        return false;
    return std::all_of(
        name.begin() + static_cast<std::ptrdiff_t>(kCopyPrefix.size()), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
}

void seam::SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

void ReadBounded(std::size_t sizeSeen, const ReadRules& rules, ReadResult& result,
                 const ReadSome& readSome) {
    const std::size_t limit = rules.limit;
    std::string& bytes = result.bytes;
    bytes.resize(std::min(sizeSeen, limit) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit) break;
            bytes.resize(std::min(limit + 1, bytes.size() + 65536));
        }
        const long long n = readSome(bytes.data() + filled, bytes.size() - filled, result);
        if (n < 0) {
            bytes.clear();
            return;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > limit && rules.prefixOnly) {
        filled = limit;
    } else if (filled > limit) {
        bytes.clear();
        result.outcome = With(Status::TooLarge);
        return;
    }
    bytes.resize(filled);
}

ReadResult ReadRegularFile(const Path& path, const ReadRules& rules) {
    bool changed = false;
    ReadResult result = ReadOnce(path, rules, changed);
    // A file renamed over the name while it was opened: the name is looked at once more.
    if (changed) result = ReadOnce(path, rules, changed);
    return result;
}

Outcome ReplaceFile(const Path& path, std::string_view data) {
    try {
        return ReplaceOnce(path, data);
    } catch (const Stopped&) {
        return Fail(ECANCELED, true);
    }
}

}  // namespace plotaris::files
