/*
 * Checks ReadInteger on whole numbers, on broken texts and at the edges of 32 bits. One
 * parameterised test compares both parts of the result, the value and whether the whole text was
 * read, and the suites below supply the texts.
 */
#include "windows/rules/integer_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using plotaris::ReadInteger;

struct IntegerCase {
    std::string text;
    // Meaningful for a broken text too: it is the number formed by the digits read before the
    // stop, with its sign. "2147483648" stops before its last digit and gives 214748364.
    std::int32_t value;
    // False as soon as one character is left over or no digit was found.
    bool whole;
};

// GoogleTest finds this by argument-dependent lookup and prints the text for a failing case in
// place of the raw bytes of the struct.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class ReadIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerTest, GivesTheValueAndWhetherTheWholeTextWasRead) {
    const IntegerCase& c = GetParam();
    const plotaris::IntegerReading r = ReadInteger(c.text);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.whole, c.whole);
}

// Leading spaces, one sign and leading zeros are accepted. "$" starts a hexadecimal number in
// either case: $12C is 1*256 + 2*16 + 12 = 300.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, ReadIntegerTest,
    ::testing::Values(IntegerCase{"200", 200, true}, IntegerCase{" 300", 300, true},
                      IntegerCase{"   7", 7, true}, IntegerCase{"+300", 300, true},
                      IntegerCase{"-5", -5, true}, IntegerCase{"0", 0, true},
                      IntegerCase{"007", 7, true}, IntegerCase{"$12C", 300, true},
                      IntegerCase{"$12c", 300, true}, IntegerCase{" $ff", 255, true},
                      IntegerCase{"65535", 65535, true}));

// Only leading spaces are skipped, so a tab stops the reading at once and a trailing space leaves
// the text not whole. "$12g" keeps 0x12, which is 18. A sign and "$" do not combine in either
// order, and "0x10" ends after its 0.
INSTANTIATE_TEST_SUITE_P(
    BrokenTextsKeepTheDigitsBeforeTheFault, ReadIntegerTest,
    ::testing::Values(IntegerCase{"", 0, false}, IntegerCase{"   ", 0, false},
                      IntegerCase{"abc", 0, false}, IntegerCase{"12a", 12, false},
                      IntegerCase{"1.5", 1, false}, IntegerCase{"300 ", 300, false},
                      IntegerCase{"-12a", -12, false}, IntegerCase{"+", 0, false},
                      IntegerCase{"-", 0, false}, IntegerCase{"$", 0, false},
                      IntegerCase{"$12g", 18, false}, IntegerCase{"+-3", 0, false},
                      IntegerCase{"-$12", 0, false}, IntegerCase{"+$12", 0, false},
                      IntegerCase{"$-1", 0, false}, IntegerCase{"1 2", 1, false},
                      IntegerCase{"\t5", 0, false}, IntegerCase{"0x10", 0, false},
                      IntegerCase{"12\xC4\x85", 12, false}));

// Signed 32 bits for decimal numbers; "$" reads up to 32 bits as the two's complement pattern.
// A digit that would leave the range stops the reading like any other offending character.
INSTANTIATE_TEST_SUITE_P(ThirtyTwoBitRange, ReadIntegerTest,
                         ::testing::Values(IntegerCase{"2147483647", 2147483647, true},
                                           IntegerCase{"2147483648", 214748364, false},
                                           IntegerCase{"-2147483648", INT32_MIN, true},
                                           IntegerCase{"-2147483649", -214748364, false},
                                           IntegerCase{"99999999999", 999999999, false},
                                           IntegerCase{"0000000000002147483647", 2147483647, true},
                                           IntegerCase{"$7FFFFFFF", 2147483647, true},
                                           IntegerCase{"$80000000", INT32_MIN, true},
                                           IntegerCase{"$FFFFFFFF", -1, true},
                                           IntegerCase{"$0000000012C", 300, true},
                                           IntegerCase{"$100000000", 0x10000000, false},
                                           IntegerCase{"$FFFFFFFF0", -1, false}));

}  // namespace
