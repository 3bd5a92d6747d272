// The table conversion of decimal numbers gives the C library's correctly rounded result bit for
// bit, over random numbers of every length and exponent and over exact halfway points.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/c_locale_number.h"
#include "engine/decimal_conversion.h"
#include "engine/engine.h"
#include "tests/engine/splitmix.h"

namespace {

using Random = SplitMix;

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// What the number rule gives, with an overflow as infinity, beside the C library's reading.
void ExpectAsTheCLibrary(const std::string& literal) {
    long double ours = 0;
    try {
        ASSERT_TRUE(engine::ConvertNumber(literal, ours)) << literal;
    } catch (const engine::FloatingPointError& e) {
        ASSERT_STREQ(e.what(), engine::kOverflowText) << literal;
        ours = HUGE_VALL;
    }
    const long double theirs = engine::ConvertInCLocale(literal.c_str());
    ASSERT_TRUE(SameBits(ours, theirs)) << literal;
}

// A QApplication sets the locale from the environment: under a decimal comma the C library's
// reading still takes the point, and gives the bits it gives in the "C" locale. The locale names
// are POSIX's and Windows'.
TEST(DecimalConversion, TheCLibraryReadsAPointUnderACommaLocale) {
    const char* commaLocale = nullptr;
    for (const char* name : {"lt_LT.UTF-8", "lt_LT.utf8", "de_DE.UTF-8",
                             "Lithuanian_Lithuania.1257", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            commaLocale = name;
            break;
        }
    }
    if (commaLocale == nullptr) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no locale with a decimal comma";
    }
    // Short and long, a point at either end, none, subnormal and near the top of the range.
    const std::string literals[] = {"1.5",
                                    ".5",
                                    "5.",
                                    "17",
                                    "1." + std::string(60, '9'),
                                    "123456789012345678901234567890.25e-3",
                                    "0.1e-4940",
                                    "2.5e4931"};
    long double underComma[std::size(literals)];
    for (std::size_t i = 0; i < std::size(literals); ++i) {
        underComma[i] = engine::ConvertInCLocale(literals[i].c_str());
    }
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(underComma[0], 1.5L) << commaLocale;
    for (std::size_t i = 0; i < std::size(literals); ++i) {
        EXPECT_TRUE(SameBits(underComma[i], engine::ConvertInCLocale(literals[i].c_str())))
            << literals[i] << " under " << commaLocale;
    }
}

std::string Digits(Random& r, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + r.Below(10));
    return s;
}

TEST(DecimalConversion, RandomNumbersOfEveryLengthAndExponent) {
    Random r{7};
    for (int i = 0; i < 1000000; ++i) {
        // Up to 25 digits mostly; now and then beyond the 38 the table takes.
        const int count = i % 16 == 0 ? 26 + r.Below(30) : 1 + r.Below(25);
        std::string literal = Digits(r, count);
        if (r.Below(2) == 0) literal.insert(static_cast<std::size_t>(r.Below(count + 1)), ".");
        switch (r.Below(4)) {
            case 0:
                break;  // no exponent
            case 1:
                literal += "e" + std::to_string(r.Below(60));
                break;
            case 2:
                literal += "e" + std::to_string(r.Below(4960));
                break;
            default:
                literal += "e-" + std::to_string(r.Below(4990));
                break;
        }
        if (literal == "." || literal.front() == 'e' || literal.substr(0, 2) == ".e") continue;
        ExpectAsTheCLibrary(literal);
    }
}

TEST(DecimalConversion, HalfwayPointsAndTheirNeighbours) {
#if defined(__SIZEOF_INT128__)
    // Whole numbers halfway between two neighbouring extended values, one above and one below.
    Random r{11};
    for (int i = 0; i < 20000; ++i) {
        const int spacing = 1 + r.Below(19);  // values of 2^(64 + spacing - 1) up to 2^83
        const unsigned __int128 significand = (std::uint64_t{1} << 63) | r.Next();
        const unsigned __int128 half =
            (significand << spacing) + (static_cast<unsigned __int128>(1) << (spacing - 1));
        for (const int offset : {-1, 0, 1}) {
            unsigned __int128 n = half + offset;
            std::string literal;
            while (n != 0) {
                literal.insert(literal.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
                n /= 10;
            }
            ExpectAsTheCLibrary(literal);
            ExpectAsTheCLibrary(literal.substr(0, 3) + "." + literal.substr(3) + "e-" +
                                std::to_string(literal.size() - 3));
        }
    }
#endif
    // The ends of the range: the largest value, overflow, the smallest normal and subnormals.
    for (const char* literal :
         {"1.18973149535723176502e4932", "1.18973149535723176508e4932", "1.2e4932", "1e4933",
          "3.36210314311209350626e-4932", "3.3621031431120935e-4932", "1e-4940", "3.6e-4951",
          "1e-4952", "9999999999999999999e4913", "9999999999999999999999e-4970"}) {
        ExpectAsTheCLibrary(literal);
    }
}

TEST(DecimalConversion, TheTableDecidesAlmostEveryNumber) {
    // The C library stays for doubtful roundings only; a table that always gave up would pass the
    // comparisons above and be as slow as before.
    Random r{3};
    int decided = 0;
    const int total = 100000;
    for (int i = 0; i < total; ++i) {
        // Up to 19 digits, or up to 38.
        std::uint64_t leading = r.Next() % 10000000000000000000ULL;
        if (leading == 0) leading = 1;
        const bool wide = i % 2 == 0;
        const std::uint64_t following = wide ? r.Next() % 10000000000000000000ULL : 0;
        const int power = static_cast<int>(r.Below(9000)) - 4500;
        long double v = 0;
        if (!engine::NearestExtended(leading, following, wide ? 19 : 0, power, v)) continue;
        ++decided;
        std::string tail = std::to_string(following);
        tail.insert(0, 19 - tail.size(), '0');
        const std::string literal =
            std::to_string(leading) + (wide ? tail : "") + "e" + std::to_string(power);
        ASSERT_TRUE(SameBits(v, engine::ConvertInCLocale(literal.c_str()))) << literal;
    }
    EXPECT_GT(decided, total * 99 / 100);
}

}  // namespace
