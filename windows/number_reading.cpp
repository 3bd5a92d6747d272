#include "windows/number_reading.h"

#include "engine/c_locale_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace plotaris {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

}  // namespace

bool ReadX(std::string_view text, long double& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;

    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t intStart = i;
    i = SkipDigits(text, i);
    std::size_t mantissaDigits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        i = SkipDigits(text, i);
        mantissaDigits += i - fracStart;
    }
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t expStart = i;
        i = SkipDigits(text, i);
        if (i == expStart) return false;
    }
    if (i != text.size()) return false;

    // The span is only digits, signs, a point and an exponent mark by now, so the C library
    // sees nothing it would read differently (hexadecimal, "inf", "nan").
    const std::string span(text.substr(start));
    errno = 0;
    const long double converted = engine::ConvertInCLocale(span.c_str());
    if (errno == ERANGE && std::isinf(converted)) return false;
    value = converted;
    return true;
}

}  // namespace plotaris
