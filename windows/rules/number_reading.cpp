// The value box's number rule.
#include "windows/rules/number_reading.h"

#include "engine/c_locale_number.h"
#include "engine/engine.h"

namespace plotaris {

bool ReadX(std::string_view text, long double& value) {
    // The engine's number rule, except that the mantissa needs a digit: "." and "e2" are no X.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    try {
        return engine::ConvertNumber(text, value);
    } catch (const engine::FloatingPointError&) {
        return false;  // beyond the extended range: not a number the window can take
    }
}

}  // namespace plotaris
