#pragma once

// The number rule of the engine's operands and its conversion in the "C" locale.

#include <string_view>

namespace engine {

// strtold as in the "C" locale, whatever locale the process runs in (a QApplication sets it from
// the environment). The text must already be a validated number.
long double ConvertInCLocale(const char* text);

// The number rule of the operands: leading blanks, an optional sign, digits with an optional
// point and fraction (either run may be empty), an optional exponent ("e" or "E", an optional
// sign, at least one digit), nothing after; "." and "e2" read as 0. The value is the nearest
// extended real, whatever the locale. False, with value unchanged, when text is not such a
// number; a number beyond the extended range throws FloatingPointError (overflow).
bool ConvertNumber(std::string_view text, long double& value);

}  // namespace engine
