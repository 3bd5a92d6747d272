#pragma once

// The zoom box's integer rule.

#include <cstdint>
#include <string_view>

namespace plotaris {

struct IntegerReading {
    std::int32_t value = 0;
    // The whole text was one number that fits 32 bits.
    bool whole = false;
};

// Reads the zoom box's text: blanks at the front, then an optional sign and decimal digits, or
// "$" and hexadecimal digits; nothing may follow. A broken text gives the value of the digits
// read before the offending character (0 when there were none). A digit that would carry the
// number out of 32 bits counts as offending. "$" with up to eight hexadecimal digits gives the
// 32-bit pattern, so "$FFFFFFFF" is -1.
IntegerReading ReadInteger(std::string_view text);

// The most characters the zoom box takes. The number itself, sign or "$" included, is at most 11
// characters ("-2147483648"); the rest of any text the rule reads is leading blanks or zeros,
// which change no value, so every value stays typeable with hundreds of them. The bound is the
// function box's: a text that long lays out at once, where a paste of megabytes kept a core busy
// for minutes.
inline constexpr int kZoomTextLimit = 255;

}  // namespace plotaris
