// libFuzzer target for the function list file reader: any bytes must split into lines that hold
// no line end or zero byte, come back unchanged through the writer, and be judged as a list by
// their last line alone; items over the length bound are refused, and every list the writer lets
// through loads back; never a crash, a sanitizer report or an input that takes over a second.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lists/function_list_file.h"
#include "lists/list_limits.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "list_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = bytes.find('\0');
    const std::size_t textSize = zero == std::string_view::npos ? size : zero;

    const std::vector<std::string> lines = plotaris::SplitLines(bytes);

    std::size_t joined = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            Fail("a line holds CR, LF or a zero byte");
        joined += line.size();
    }
    // Every line but the last needs a line end of at least one byte within the text.
    if (!lines.empty() && joined + lines.size() - 1 > textSize)
        Fail("the lines are longer than the text");
    if (lines.size() > textSize) Fail("more lines than bytes");
    if (textSize == 0 && !lines.empty()) Fail("an empty text gave lines");

    if (plotaris::SplitLines(plotaris::WholeListText(lines)) != lines)
        Fail("the lines do not come back through the whole-list text");

    const bool isList = plotaris::IsFunctionList(lines);
    if (isList != (!lines.empty() && lines.back() == plotaris::ListMarker))
        Fail("judged by something other than the last line");
    const auto items = plotaris::FunctionListItems(bytes);
    if (items.has_value() != isList) Fail("the reader and the judgement disagree");
    if (items) {
        if (items->size() + 1 != lines.size() ||
            !std::equal(items->begin(), items->end(), lines.begin()))
            Fail("the items are not the lines before the marker");
        const auto again = plotaris::FunctionListItems(plotaris::FunctionListFileText(*items));
        if (!again || *again != *items) Fail("a written list does not read back");
    }

    // The bounds: a list loads only with every item within the bound, and whatever the writer
    // lets through loads back as the same items.
    const plotaris::ListRead read = plotaris::ReadFunctionList(bytes);
    if ((read.problem == plotaris::ListReadProblem::NotAList) == isList)
        Fail("the bounded reader judges lists otherwise");
    if (read.problem == plotaris::ListReadProblem::None) {
        if (read.items != *items) Fail("the bounded reader gives other items");
        for (const std::string& item : read.items) {
            if (item.size() > plotaris::kMaxListItemBytes) Fail("an item over the bound loaded");
        }
        const plotaris::ListWriteCheck check = plotaris::CheckListForWriting(read.items);
        const std::string written = plotaris::FunctionListFileText(read.items);
        if ((check.problem == plotaris::ListWriteProblem::None) !=
            (written.size() <= plotaris::kMaxListFileBytes))
            Fail("the writer refuses a list that would load, or lets one through that would not");
        if (check.problem == plotaris::ListWriteProblem::None) {
            const plotaris::ListRead back = plotaris::ReadFunctionList(written);
            if (back.problem != plotaris::ListReadProblem::None || back.items != read.items)
                Fail("a list the writer let through does not load back");
        }
    } else if (read.problem == plotaris::ListReadProblem::ItemTooLong) {
        if (read.line == 0 || read.line > items->size() ||
            (*items)[read.line - 1].size() <= plotaris::kMaxListItemBytes)
            Fail("an item too long was named wrongly");
    }
    return 0;
}
