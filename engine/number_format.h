#pragma once

// The general number format of every number shown to the user.

#include <string>

namespace engine {

// Shortest text of the value rounded to 15 significant digits, plain or "1.5E20" style.
std::string FormatGeneral(long double value, char decimalSeparator);

}  // namespace engine
