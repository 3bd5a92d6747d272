/*
 * Checks that ReadX turns decimal texts into long double values and refuses all others. The two
 * table loops are shared helpers, run once in the default locale and once in one with a decimal
 * comma, so both runs hold ReadX to the same rules.
 */
#include "windows/rules/number_reading.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

namespace {

using plotaris::ReadX;

struct NumberCase {
    std::string text;
    long double value;
};

// Every accepted text must give the nearest extended real, so compare exactly with the
// compiler's own rounding of the literal.
const NumberCase kNumbers[] = {
    {"2", 2.0L},
    {"0.5", 0.5L},
    {"1e2", 100.0L},
    {" 2", 2.0L},
    {"   -3.5E-2", -3.5E-2L},
    {"+7", 7.0L},
    {".5", 0.5L},
    {"5.", 5.0L},
    {"-.25e+1", -2.5L},
    {"0.1", 0.1L},
    {"1e-4", 1e-4L},
    {"1234567890123456789", 1234567890123456789.0L},
    {"3.14159265358979323846264338327950288", 3.14159265358979323846264338327950288L},
    {"1e4932", 1e4932L},
    {"1E-4940", 1E-4940L},  // a denormal
    {"1e-6000", 0.0L},      // below every denormal
};

// Too large a number is refused, as "1e5000" shows, whereas one too small is accepted as zero in
// kNumbers.
const char* const kNotNumbers[] = {
    "",       "   ",     "abc",  "1,5",   "2 ",   "2\t", "1e",    "1e+",   "e2",  ".",
    "-",      "+.",      ".e1",  "1.2.3", "--1",  "+-1", "1e2.5", "0x10",  "inf", "nan",
    "1e5000", "-1e5000", "1 e2", "\t2",   "2e 1", "$12", "1_000", "1e--2",
};

void ExpectNumbers() {
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.text);
        // A value that no row expects, so a call that succeeds without storing anything is
        // noticed.
        long double v = -999.0L;
        ASSERT_TRUE(ReadX(c.text, v));
        EXPECT_EQ(v, c.value);
    }
}

void ExpectNotNumbers() {
    for (const char* text : kNotNumbers) {
        SCOPED_TRACE(text);
        long double v = 42.0L;
        EXPECT_FALSE(ReadX(text, v));
        EXPECT_EQ(v, 42.0L) << "a refused text must leave the value alone";
    }
}

TEST(ReadX, ReadsDecimalNumbersToTheNearestExtendedReal) {
    ExpectNumbers();
}

TEST(ReadX, RefusesEverythingElse) {
    ExpectNotNumbers();
}

TEST(ReadX, KeepsTheSignOfZero) {
    long double v = 1.0L;
    ASSERT_TRUE(ReadX("-0", v));
    EXPECT_EQ(v, 0.0L);
    // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(v));
}

// The GUI takes the C locale from the environment; a Lithuanian one has a comma separator.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without this locale installed, setlocale returns null and the test would run with a
        // decimal point, proving nothing.
        if (!std::setlocale(LC_ALL, "lt_LT.UTF-8")) GTEST_SKIP() << "no lt_LT.UTF-8 locale";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // The locale belongs to the whole process, so later tests would inherit the comma.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, StillReadsThePointAndRefusesTheComma) {
    ExpectNumbers();
    ExpectNotNumbers();
}

}  // namespace
