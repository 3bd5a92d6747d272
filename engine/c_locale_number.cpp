// The engine's number rule and the locale-free conversion behind it.
#include "engine/c_locale_number.h"

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/decimal_conversion.h"
#include "engine/engine.h"

namespace engine {

namespace {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that the extended significand holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;
const long double* PowersOfTen() {
    static const auto table = [] {
        static long double p[kExactPowers + 1];
        p[0] = 1.0L;
        for (int i = 1; i <= kExactPowers; ++i) p[i] = p[i - 1] * 10.0L;
        return p;
    }();
    return table;
}

}  // namespace

#if defined(_WIN32)
// MinGW's long double is the x87 extended type, which the Microsoft runtime's conversions do not
// know (there a long double is a double). MinGW's own strtold reads it and rounds correctly, but
// takes the decimal point from the thread's locale and saturates the exponent it is given at
// 19999, so a number with 99999 leading zeros after the point (or digits before it) goes wrong.
// It is given the number as digits without a point times a power of ten, that power within its
// range: the first kMaxDigits significant digits, a 1 after them when a later digit is not zero
// (that is all the rounding can depend on: an exact halfway point between two extended values
// has fewer significant digits), and beyond the extended range the result itself.
long double ConvertInCLocale(const char* text) {
    constexpr std::size_t kMaxDigits = 12000;
    constexpr std::int64_t kExponentLimit = 100000000000000000;  // 10^17, as ConvertNumber
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    thread_local std::string digits;  // kept: a call allocates only for a longer number
    digits.clear();
    std::int64_t shift = 0;  // the value is digits * 10^(exponent + shift)
    bool afterPoint = false;
    bool droppedNonZero = false;
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (digits.empty() && *p == '0') {
            if (afterPoint) --shift;
        } else if (digits.size() < kMaxDigits) {
            digits += *p;
            if (afterPoint) --shift;
        } else {
            droppedNonZero = droppedNonZero || *p != '0';
            if (!afterPoint) ++shift;
        }
    }
    std::int64_t exponent = 0;
    if (*p != '\0') {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; IsDigit(*p); ++p) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    const long double sign = negative ? -1.0L : 1.0L;
    if (digits.empty()) return sign * 0.0L;
    if (droppedNonZero) {
        digits += '1';
        --shift;
    }
    const std::int64_t power = exponent + shift;
    // The first digit's power: the largest extended value is below 1.2e4932, and anything below
    // 1e-4951 is under half the smallest subnormal (3.6e-4951).
    const std::int64_t leading = power + static_cast<std::int64_t>(digits.size()) - 1;
    if (leading > 4932) return sign * HUGE_VALL;
    if (leading < -4952) return sign * 0.0L;
    digits += 'e';
    digits += std::to_string(power);
    return sign * std::strtold(digits.c_str(), nullptr);
}
#else
long double ConvertInCLocale(const char* text) {
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(text, nullptr, c_locale);
}
#endif

bool ConvertNumber(std::string_view t, long double& value) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i >= n) return false;

    const std::size_t mantissaStart = i;
    std::uint64_t digitsValue = 0;
    int significantDigits = 0;  // digits after leading zeros, as far as digitsValue holds them
    bool exact = true;          // digitsValue holds every significant digit
    // Significant digits 20 to 38, for the table conversion, and what lies beyond them.
    std::uint64_t nextValue = 0;
    int nextDigits = 0;
    bool droppedNonZero = false;
    std::int64_t droppedDigits = 0;
    std::int64_t fractionDigits = 0;
    bool anyDigit = false;
    auto takeDigit = [&](char c) {
        anyDigit = true;
        if (digitsValue == 0 && c == '0') return;
        if (significantDigits < 19) {
            digitsValue = digitsValue * 10 + static_cast<std::uint64_t>(c - '0');
            ++significantDigits;
        } else if (nextDigits < 19) {
            exact = false;
            nextValue = nextValue * 10 + static_cast<std::uint64_t>(c - '0');
            ++nextDigits;
        } else {
            ++droppedDigits;
            droppedNonZero = droppedNonZero || c != '0';
        }
    };
    while (i < n && IsDigit(t[i])) takeDigit(t[i++]);
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) {
            takeDigit(t[i++]);
            ++fractionDigits;
        }
    }
    // The written exponent saturates far beyond any digit count a text can hold, so that the
    // power of ten the number means, exponent minus fraction digits, stays exact up to where it
    // cannot matter: every number past the saturation overflows or underflows whatever its digits.
    constexpr std::int64_t kExponentLimit = 100000000000000000;  // 10^17: times ten still fits
    std::int64_t exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            negativeExponent = t[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < n && IsDigit(t[i])) {
            if (exponent < kExponentLimit) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        if (i == exponentStart) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return false;

    long double v;
    if (!anyDigit || digitsValue == 0) {
        v = 0.0L;  // "." and "e2" read as 0, whatever the exponent
    } else if (exact && exponent - fractionDigits >= -kExactPowers &&
               exponent - fractionDigits <= kExactPowers) {
        // One correctly rounded operation on exact operands gives the nearest value.
        const std::int64_t shift = exponent - fractionDigits;
        const long double m = static_cast<long double>(digitsValue);
        v = shift >= 0 ? m * PowersOfTen()[shift] : m / PowersOfTen()[-shift];
    } else if (long double upper = 0;
               NearestExtended(digitsValue, nextValue, nextDigits,
                               exponent - fractionDigits + droppedDigits, v) &&
               (!droppedNonZero ||
                (NearestExtended(digitsValue, nextValue + 1, nextDigits,
                                 exponent - fractionDigits + droppedDigits, upper) &&
                 upper == v))) {
        // The digits it holds and the next number up round alike, so the digits it drops cannot
        // change the result.
    } else {
        // Rare long or extreme numbers: the C library rounds them correctly in the "C" locale.
        char small[128];
        std::string large;
        char* buffer = small;
        const std::size_t length = n - mantissaStart;
        if (length >= sizeof small) {
            large.resize(length + 1);
            buffer = large.data();
        }
        std::memcpy(buffer, t.data() + mantissaStart, length);
        buffer[length] = '\0';
        v = ConvertInCLocale(buffer);
        if (std::isinf(v)) throw FloatingPointError(kOverflowText);
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace engine
