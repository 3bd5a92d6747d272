#pragma once

#include <string>

namespace engine {

// Shortest text of the value rounded to 15 significant digits, plain or "1.5E20" style.
std::string FormatGeneral(long double value, char decimalSeparator);

}  // namespace engine
