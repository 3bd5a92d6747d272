#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The function list file: one item per line, each line ended by CR LF, the marker line last.
// Items are bytes of the code page and are written and read unchanged.
namespace plotaris {

inline constexpr std::string_view ListMarker = "Plotaris: function list";

// The whole list as one text: each item followed by CR LF.
std::string WholeListText(const std::vector<std::string>& items);

// Splits a text into lines. The text ends at its end or at the first zero byte; a line ends at
// CR, LF or the end of the text, and after it one CR and then one LF are skipped, so LF CR gives
// an extra empty line. A line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// A text is a function list when its last line is exactly the marker.
bool IsFunctionList(const std::vector<std::string>& lines);

// The file's content for a list: the items, then the marker line.
std::string FunctionListFileText(std::vector<std::string> items);

// The items a file holds, without the marker; nothing when the file is not a function list.
std::optional<std::vector<std::string>> FunctionListItems(std::string_view fileBytes);

// What keeps a list from being written so that it loads back as the same items.
enum class ListWriteProblem {
    None,
    LineEnd,       // an item holds CR, LF or a zero byte, which would split or cut the file
    ItemTooLong,   // an item is longer than kMaxListItemBytes
    FileTooLarge,  // the file would be larger than kMaxListFileBytes
};
struct ListWriteCheck {
    ListWriteProblem problem = ListWriteProblem::None;
    std::size_t item = 0;  // index of the first offending item
};
ListWriteCheck CheckListForWriting(const std::vector<std::string>& items);

// A file's bytes read as a function list: not a list, a list with an item too long to plot
// (the 1-based line of the first one), or the items.
enum class ListReadProblem { None, NotAList, ItemTooLong };
struct ListRead {
    ListReadProblem problem = ListReadProblem::None;
    std::size_t line = 0;
    std::vector<std::string> items;
};
ListRead ReadFunctionList(std::string_view fileBytes);

}  // namespace plotaris
