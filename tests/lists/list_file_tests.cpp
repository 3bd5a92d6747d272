/*
 * Pins down the text form of a function list: items as lines, with a marker line closing the file.
 * Table-driven cases feed raw bytes to the line splitter and to the reader built around the
 * marker, while plain tests compare the writers' output byte for byte. The last test joins both
 * directions, writing lists out and reading them back. The tests share two constants and touch no
 * disk, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/function_list_file.h"

namespace {

using plotaris::FunctionListFileText;
using plotaris::FunctionListItems;
using plotaris::SplitLines;
using plotaris::WholeListText;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

// Spelled out here rather than taken from the header, so a change to the marker in the program
// shows up as a failure. It is 23 bytes, 25 with its CR LF, and the sizes below count on that.
const std::string kMarker = "Plotaris: function list";
const std::string kLong(1000, 'x');

struct SplitCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits or underscores.
    const char* name;
    // Bytes with a zero in them need the s suffix on the literal; without it the string would stop
    // at the zero and the case would test less than it shows.
    std::string bytes;
    Lines lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, GivesTheLinesByteForByte) {
    EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

// CR LF counts as one line end, a lone CR or LF as one each, read from the left. So "a\r\r\nb" is
// "a", an empty line, then "b", and "a\n\rb" gives the same three. A zero byte ends the text: "b"
// before it still counts as a line, but a zero right after a line end adds none.
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitLinesTest,
    testing::Values(
        SplitCase{"EmptyText", "", {}}, SplitCase{"NoLineEnd", "a", {"a"}},
        SplitCase{"FinalCrLfAddsNoLine", "a\r\n", {"a"}},
        SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
        SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
        SplitCase{"LfCrGivesAnEmptyLine", "a\n\rb", {"a", "", "b"}},
        SplitCase{"LfCrAtTheEnd", "a\n\r", {"a", ""}},
        SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"TwoCrLf", "a\r\n\r\nb", {"a", "", "b"}}, SplitCase{"OnlyALineEnd", "\r\n", {""}},
        SplitCase{"TwoLf", "\n\n", {"", ""}}, SplitCase{"SpacesKept", " a \t\r\n", {" a \t"}},
        SplitCase{"ZeroByteEndsTheText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
        SplitCase{"ZeroByteFirst", "\0a\r\n"s, {}},
        SplitCase{"ZeroByteAfterLineEnd", "a\r\n\0\r\n"s, {"a"}},
        SplitCase{"HighBytesKept", "\xe0\xe8\x81\xff\r\n\x80", {"\xe0\xe8\x81\xff", "\x80"}},
        SplitCase{"LongLineKept", kLong + "\r\nb", {kLong, "b"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(WholeListText, EachItemFollowedByCrLf) {
    EXPECT_EQ(WholeListText({}), "");
    // One empty item differs from no items: it still gets its line end.
    EXPECT_EQ(WholeListText({""}), "\r\n");
    EXPECT_EQ(WholeListText({"sin(x)", "", "x^2"}), "sin(x)\r\n\r\nx^2\r\n");
}

TEST(FunctionListFileText, EmptyListIsTheMarkerLineAlone) {
    const std::string file = FunctionListFileText({});
    EXPECT_EQ(file, kMarker + "\r\n");
    EXPECT_EQ(file.size(), 25u);
}

TEST(FunctionListFileText, WritesTheExampleExactly) {
    const std::string file = FunctionListFileText({"sin(x)", "x^2"});
    EXPECT_EQ(file, "sin(x)\r\nx^2\r\nPlotaris: function list\r\n");
    // 8 bytes for the first item with its line end, 5 for the second and 25 for the marker line.
    EXPECT_EQ(file.size(), 38u);
}

TEST(FunctionListFileText, ItemsKeepTheirBytes) {
    const std::string file = FunctionListFileText({"\xe0\xe8\x81\xff", kLong, " SIN(X) "});
    EXPECT_EQ(file, "\xe0\xe8\x81\xff\r\n" + kLong + "\r\n SIN(X) \r\n" + kMarker + "\r\n");
}

struct ReadCase {
    const char* name;
    std::string bytes;
    bool accepted;
    // Compared only when the file is accepted, so refused cases leave it empty.
    Lines items;
};

class FunctionListItemsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FunctionListItemsTest, AcceptsOnlyAMarkerLastAndDropsIt) {
    const auto items = FunctionListItems(GetParam().bytes);
    ASSERT_EQ(items.has_value(), GetParam().accepted);
    if (items) {
        EXPECT_EQ(*items, GetParam().items);
    }
    // The check on lines already split must agree with the reader on the same bytes.
    EXPECT_EQ(plotaris::IsFunctionList(SplitLines(GetParam().bytes)), GetParam().accepted);
}

// The marker must be the last line, byte for byte. An empty line after it refuses the file, and LF
// CR makes such a line, since the CR ends a second one. Bytes after a zero are not seen: garbage
// there does no harm, but a marker there does not count. Of two markers only the last is dropped,
// the earlier one staying as an item.
INSTANTIATE_TEST_SUITE_P(
    Files, FunctionListItemsTest,
    testing::Values(
        ReadCase{"EmptyFile", "", false, {}}, ReadCase{"MarkerAlone", kMarker + "\r\n", true, {}},
        ReadCase{"Example", "sin(x)\r\nx^2\r\n" + kMarker + "\r\n", true, {"sin(x)", "x^2"}},
        ReadCase{"MarkerWithoutLineEnd", "a\r\n" + kMarker, true, {"a"}},
        ReadCase{"LfAlone", "sin(x)\nx^2\n" + kMarker + "\n", true, {"sin(x)", "x^2"}},
        ReadCase{"CrAlone", "sin(x)\rx^2\r" + kMarker + "\r", true, {"sin(x)", "x^2"}},
        ReadCase{"MarkerTwice",
                 "a\r\n" + kMarker + "\r\nb\r\n" + kMarker + "\r\n",
                 true,
                 {"a", kMarker, "b"}},
        ReadCase{
            "EmptyAndRepeatedItems", "\r\nx\r\nx\r\n" + kMarker + "\r\n", true, {"", "x", "x"}},
        ReadCase{"HighBytesAndLongLines",
                 "\xe0\x81\r\n" + kLong + "\r\n" + kMarker,
                 true,
                 {"\xe0\x81", kLong}},
        ReadCase{"ZeroByteAfterTheMarker", kMarker + "\r\n\0garbage"s, true, {}},
        ReadCase{"OtherCase", "a\r\nplotaris: function list\r\n", false, {}},
        ReadCase{"TrailingSpace", "a\r\n" + kMarker + " \r\n", false, {}},
        ReadCase{"LeadingSpace", "a\r\n " + kMarker + "\r\n", false, {}},
        ReadCase{"EmptyLineAfterTheMarker", "a\r\n" + kMarker + "\r\n\r\n", false, {}},
        ReadCase{"LfCrAfterTheMarker", "a\r\n" + kMarker + "\n\r", false, {}},
        ReadCase{"MarkerAfterAZeroByte", "a\r\n\0"s + kMarker + "\r\n", false, {}},
        ReadCase{"MarkerNotLast", kMarker + "\r\na\r\n", false, {}},
        ReadCase{"BinaryData", "\x01\x02\xff\x7f\x1a", false, {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(FunctionListFile, WhatIsWrittenReadsBackAsTheSameItems) {
    // No item here holds a line end or a zero byte, as either would split or cut it on the way
    // back.
    const std::vector<Lines> lists = {
        {},
        {""},
        {"", ""},
        {"sin(x)", "sin(x)", "SIN(X)"},
        {kMarker},
        {kMarker, kMarker, ""},
        {"\xe0\xe8\xe6\xeb\xe1\xf0\xf8\xfb\xfe",
         "\x81\x83\x88\x8a\x8c\x90\x98\x9a\x9c\x9f\xa1\xa5"},
        {kLong, " ", "x#"},
    };
    for (const Lines& items : lists) {
        const std::string file = FunctionListFileText(items);
        // The marker line alone, then each item with its CR LF: two empty items make 25 + 2 + 2 =
        // 29.
        std::size_t size = 25;
        for (const std::string& item : items) size += item.size() + 2;
        EXPECT_EQ(file.size(), size);
        const auto back = FunctionListItems(file);
        ASSERT_TRUE(back.has_value()) << testing::PrintToString(items);
        EXPECT_EQ(*back, items);
        // The whole-list text alone splits back into the items too.
        EXPECT_EQ(SplitLines(WholeListText(items)), items);
    }
}

}  // namespace
