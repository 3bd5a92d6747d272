#pragma once

// What the file-rule suites of both systems use to watch a save: the write's seam as a recorder,
// list texts to save, and what loading makes of a file a stopped save left.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lists/file_access.h"
#include "lists/function_list_file.h"
#include "lists/list_limits.h"

namespace write_seam {

// The seam of the write: every call is recorded, and one may be failed or the write stopped
// before a given call, as a crash after the one before it would.
class Seam {
  public:
    Seam() {
        plotaris::files::seam::SetHook([this](std::string_view call) {
            using plotaris::files::seam::Act;
            calls.emplace_back(call);
            if (const auto f = failing.find(std::string(call)); f != failing.end())
                return plotaris::files::seam::Answer{Act::Fail, f->second};
            if (stopAt >= 0 && counted++ == stopAt) return plotaris::files::seam::Answer{Act::Stop};
            return plotaris::files::seam::Answer{};
        });
    }
    ~Seam() { plotaris::files::seam::SetHook(nullptr); }
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    // Where a call stands in the trace, the first or the last time it was made; -1 when never.
    long First(const std::string& call) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return static_cast<long>(i);
        return -1;
    }
    long Last(const std::string& call) const {
        for (std::size_t i = calls.size(); i-- > 0;)
            if (calls[i] == call) return static_cast<long>(i);
        return -1;
    }

    std::vector<std::string> calls;
    std::map<std::string, int> failing;  // calls failed with an errno, not counted as stops
    long stopAt = -1;                    // the counted call before which the write stops
    long counted = 0;
};

// A list file of `count` items, `stem` followed by the item's number.
inline std::string ListText(const std::string& stem, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(stem + std::to_string(i));
    return plotaris::FunctionListFileText(items);
}

// What loading makes of the file: "old", "new", "refused" and why, or anything else it loaded.
inline std::string LoadedAs(const plotaris::files::Path& path, const std::string& oldText,
                            const std::string& newText) {
    using plotaris::files::Status;
    const auto file =
        plotaris::files::ReadRegularFile(path, {.limit = plotaris::kMaxListFileBytes});
    if (file.outcome.status != Status::Ok)
        return "refused: status " + std::to_string(static_cast<int>(file.outcome.status));
    const plotaris::ListRead read = plotaris::ReadFunctionList(file.bytes);
    if (read.problem == plotaris::ListReadProblem::NotAList) return "refused: not a list";
    if (read.problem != plotaris::ListReadProblem::None) return "refused: an item too long";
    if (read.items == *plotaris::FunctionListItems(oldText)) return "old";
    if (read.items == *plotaris::FunctionListItems(newText)) return "new";
    return "a list of " + std::to_string(read.items.size()) + " other items";
}

}  // namespace write_seam
