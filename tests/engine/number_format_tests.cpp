/*
 * Checks how FormatGeneral turns a long double into text: at most 15 significant digits, plain or
 * scientific notation, and the decimal separator the caller asks for. Tables of values and exact
 * texts go through one helper, which reports each wrong row and carries on. The last test repeats
 * a few rows under a comma locale, which its fixture sets for the whole process and resets
 * afterwards.
 */
#include "engine/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
    long double value;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases, char separator = '.') {
    for (const Case& c : cases) {
        EXPECT_EQ(engine::FormatGeneral(c.value, separator), c.expected)
            << "expected " << c.expected;
    }
}

// Fifteen digits count on both sides of the point: 40/3 shows 2 + 13. Trailing zeros go only after
// the point, so 200 keeps its own, and -0.0 loses its sign.
TEST(FormatGeneral, PlainNotationWithoutTrailingZeros) {
    ExpectAll({
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {200.0L, "200"},
        {100.0L, "100"},
        {1.0L / 200, "0.005"},
        {0.2L, "0.2"},
        {40.0L / 3, "13.3333333333333"},
        {200.0L / 3, "66.6666666666667"},
        {160.0L / 3, "53.3333333333333"},
        {-159.0L / 200, "-0.795"},
        {199.0L / 200, "0.995"},
        {0.0001L, "0.0001"},
        {-0.000123L, "-0.000123"},
        {999999999999999.0L, "999999999999999"},
        {100000000000000.0L, "100000000000000"},
        {123456.789L, "123456.789"},
    });
}

// Plain notation ends below 0.0001 and from 1E15 on. The last two rows are the limits of the
// 80-bit extended format, so they hold only where long double is that type.
TEST(FormatGeneral, ScientificNotationOutsidePlainRange) {
    ExpectAll({
        {1234567890123456.0L, "1.23456789012346E15"},
        {-1234567890123456.0L, "-1.23456789012346E15"},
        {1e15L, "1E15"},
        {1.5e20L, "1.5E20"},
        {0.00001L, "1E-5"},
        {-0.00001L, "-1E-5"},
        {0.0000999999999999999L, "9.99999999999999E-5"},
        {2.5e-7L, "2.5E-7"},
        {1e-4000L, "1E-4000"},
        {-2.5e-4000L, "-2.5E-4000"},
        {1e4000L, "1E4000"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
        {std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
    });
}

// The range is decided on the rounded value, so a carry can move a number across it.
TEST(FormatGeneral, RoundingCarriesAcrossPowersOfTen) {
    ExpectAll({
        {9.999999999999999e14L, "1E15"},
        {999999999999999.4L, "999999999999999"},
        {0.000099999999999999999L, "0.0001"},
        {0.99999999999999999L, "1"},
        {-9.9999999999999999L, "-10"},
        {9.9999999999999999e99L, "1E100"},
    });
}

// These differ from their neighbours only beyond double precision: a detour through double
// would round both the same way.
TEST(FormatGeneral, RoundsTheFullLongDoubleToNearest) {
    // 1.000000000000005 lies midway between two 15-digit results. The first two rows sit about
    // 1e-18 to either side of it, while doubles near 1 are about 2e-16 apart.
    ExpectAll({
        {1.000000000000004999L, "1"},
        {1.000000000000005001L, "1.00000000000001"},
        {-1.000000000000005001L, "-1.00000000000001"},
        {123456789012345.4999L, "123456789012345"},
        {123456789012345.5001L, "123456789012346"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
    });
}

TEST(FormatGeneral, UsesTheGivenSeparator) {
    ExpectAll(
        {
            {0.2L, "0,2"},
            {-159.0L / 200, "-0,795"},
            {200.0L, "200"},
            {1.5e20L, "1,5E20"},
            {1234567890123456.0L, "1,23456789012346E15"},
            {1e-5L, "1E-5"},
        },
        ',');
}

TEST(FormatGeneral, NonFiniteValuesDoNotCrash) {
    EXPECT_EQ(engine::FormatGeneral(std::numeric_limits<long double>::infinity(), '.'), "INF");
    EXPECT_EQ(engine::FormatGeneral(-std::numeric_limits<long double>::infinity(), '.'), "-INF");
    EXPECT_EQ(engine::FormatGeneral(std::numeric_limits<long double>::quiet_NaN(), '.'), "NAN");
}

// The GUI calls setlocale(LC_ALL, ""); under a locale with a decimal comma the C library's
// conversions change and ours must not.
class FormatGeneralUnderCommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"lt_LT.UTF-8", "lt_LT.utf8", "lt_LT", "de_DE.UTF-8", "de_DE.utf8",
                                 "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            // Loading is not enough: the locale must also use a comma, or the test would prove
            // nothing.
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                return;
            }
        }
        // A locale that loaded but lacked the comma may still be active here.
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(FormatGeneralUnderCommaLocale, IgnoresTheProcessLocale) {
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Stops the test if the C library still prints a point, since the checks below would then pass
    // under any implementation.
    ASSERT_STREQ(probe, "1,5") << "the locale did not take effect";

    ExpectAll({
        {0.2L, "0.2"},
        {40.0L / 3, "13.3333333333333"},
        {1.5e20L, "1.5E20"},
        {-0.00001L, "-1E-5"},
    });
    EXPECT_EQ(engine::FormatGeneral(0.2L, ','), "0,2");
}

}  // namespace
