#pragma once

// The expression engine's interface: the only entry, its inputs and its error code.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// x for the next evaluation; set by callers.
extern long double XValue;
// 0 valid, 1..9 no value at x, 10..13 syntax. The engine never clears it; callers do.
extern std::uint8_t EvalError;

// A floating-point error of the platform; what() is the text the user sees.
class FloatingPointError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kOverflowText = "Floating point overflow";
inline constexpr const char* kInvalidText = "Invalid floating point operation";
inline constexpr const char* kZeroDivideText = "Floating point division by zero";

// text: the bytes of the function text (Windows-1257).
long double EvaluateExpression(const std::string& text);

}  // namespace engine
