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

}  // namespace plotaris
