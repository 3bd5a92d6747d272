// The zoom box's integer rule.
#include "windows/rules/integer_reading.h"

namespace plotaris {

namespace {

int DecimalDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

IntegerReading ReadInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;

    bool hex = false;
    bool negative = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Decimal numbers are limited by their sign; hexadecimal ones by their 32 bits.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    const unsigned base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int d = hex ? HexDigit(text[i]) : DecimalDigit(text[i]);
        if (d < 0) break;
        const std::uint64_t next = magnitude * base + static_cast<unsigned>(d);
        if (next > limit) {
            overflow = true;
            break;
        }
        magnitude = next;
        ++digits;
    }

    IntegerReading reading;
    // Two's complement: a negative magnitude and a hexadecimal pattern alike fit 32 bits here.
    const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    reading.value = static_cast<std::int32_t>(bits);
    reading.whole = digits > 0 && !overflow && i == text.size();
    return reading;
}

}  // namespace plotaris
