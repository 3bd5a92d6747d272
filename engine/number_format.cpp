// The general number format of every number shown to the user.
#include "engine/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kSignificantDigits = 15;
// Decimal exponents from -4 to 14 are shown without "E".
constexpr int kPlainMinExponent = -4;
constexpr int kPlainMaxExponent = 14;

}  // namespace

std::string FormatGeneral(long double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";  // negative zero included

    // std::to_chars rounds exactly (ties to even) and ignores the C locale, which the GUI sets
    // from the environment; printf would print a comma under a Lithuanian locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, kSignificantDigits - 1);
    if (res.ec != std::errc()) return "NAN";
    const std::string sci(buf, res.ptr);  // "d.ddddddddddddddde[+-]x..."

    const std::size_t ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= kPlainMinExponent && exponent <= kPlainMaxExponent) {
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out.append(digits, 0, intLen);
                out += decimalSeparator;
                out.append(digits, intLen);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

}  // namespace engine
