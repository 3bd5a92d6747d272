#pragma once

// The value box's number rule.

#include <string_view>

namespace plotaris {

// Reads the value window's X: blanks at the front, an optional sign, digits with an optional
// point and fraction, an optional exponent ("e" or "E", an optional sign, at least one digit),
// nothing after. The mantissa needs a digit before or after the point, so ".5" and "5." are
// numbers. The point is the separator whatever the locale. The value is the nearest extended
// real; a number too large for it is refused, one too small for it becomes 0 or a denormal.
// False, with value unchanged, when the text is not such a number.
bool ReadX(std::string_view text, long double& value);

}  // namespace plotaris
