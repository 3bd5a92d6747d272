#pragma once

namespace engine {

// strtold as in the "C" locale, whatever locale the process runs in (a QApplication sets it from
// the environment). The text must already be a validated number.
long double ConvertInCLocale(const char* text);

}  // namespace engine
