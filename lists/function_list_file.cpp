// The function list file's byte rules: its lines written and read.
#include "lists/function_list_file.h"

#include <utility>

#include "lists/list_limits.h"

namespace plotaris {

// The first pass adds up the exact length, two bytes more per item for CR LF, so the text is
// allocated once. An empty list gives an empty text. Items are copied unchecked;
// CheckListForWriting finds those that would not read back.
std::string WholeListText(const std::vector<std::string>& items) {
    std::size_t size = 0;
    for (const std::string& item : items) size += item.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& item : items) {
        text += item;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);

    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Each turn takes one line, which may be empty: "a\r\n\r\nb" gives "a" (pos 0 to 3), "" (3 to
    // 5) and "b". When end equals pos a line end stands there, so pos still moves on and the loop
    // ends.
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        lines.emplace_back(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    return lines;
}

bool IsFunctionList(const std::vector<std::string>& lines) {
    // The empty test comes first because back() needs at least one line.
    return !lines.empty() && lines.back() == ListMarker;
}

// The list is taken by value, so the marker is appended to this function's own copy.
std::string FunctionListFileText(std::vector<std::string> items) {
    items.emplace_back(ListMarker);
    return WholeListText(items);
}

std::optional<std::vector<std::string>> FunctionListItems(std::string_view fileBytes) {
    std::vector<std::string> lines = SplitLines(fileBytes);
    if (!IsFunctionList(lines)) return std::nullopt;
    // Only the last line goes; an earlier item that equals the marker stays an item.
    lines.pop_back();
    return lines;
}

ListWriteCheck CheckListForWriting(const std::vector<std::string>& items) {
    // Counts what FunctionListFileText would produce, starting with the marker line: 25 bytes for
    // an empty list, 28 for the single item "x".
    std::size_t size = ListMarker.size() + 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        // The length 3 is given because a view made from the bare literal would stop before its
        // zero byte.
        if (item.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return {ListWriteProblem::LineEnd, i};
        if (item.size() > kMaxListItemBytes) return {ListWriteProblem::ItemTooLong, i};
        size += item.size() + 2;
        // A file of exactly the limit passes. The index is that of the item whose line takes the
        // total over it.
        if (size > kMaxListFileBytes) return {ListWriteProblem::FileTooLarge, i};
    }
    return {};
}

ListRead ReadFunctionList(std::string_view fileBytes) {
    ListRead read;
    std::optional<std::vector<std::string>> items = FunctionListItems(fileBytes);
    if (!items) {
        read.problem = ListReadProblem::NotAList;
        return read;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        if ((*items)[i].size() > kMaxListItemBytes) {
            read.problem = ListReadProblem::ItemTooLong;
            read.line = i + 1;
            return read;
        }
    }
    read.items = std::move(*items);
    return read;
}

}  // namespace plotaris
