#pragma once

// The engine's working layer: its state and the steps of one evaluation. The engine, its tests,
// its fuzz target and its benchmark use this header; the program calls EvaluateExpression.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/c_locale_number.h"

namespace engine {

// Positions are 1-based; position 0 is the place before the first character and holds no
// character. They are wider than a byte so that longer texts work by the same rules.
using Pos = std::size_t;

// The working text is WorkText[TextOrigin + 1 .. TextOrigin + WorkLen]: Text()[p] is the character
// at p. The origin moves on when a splice moves the shorter front of the text instead of its
// rest. The buffer only grows, so a call allocates nothing once it has met its longest text.
extern std::vector<char> WorkText;
extern Pos WorkLen;
extern Pos TextOrigin;
extern Pos GroupStart;
extern Pos GroupEnd;
extern Pos OperatorPos;
// SlotAt(p) holds the value of the placeholder at position p; the slots share the text's origin.
extern std::vector<long double> ValueSlots;

// The engine's pi and pi/2, exact to the extended type's 64-bit significand.
extern const long double kPi;
extern const long double kHalfPi;

inline Pos WorkLength() {
    return WorkLen;
}
inline char* Text() {
    return WorkText.data() + TextOrigin;
}
inline long double* Slots() {
    return ValueSlots.data() + TextOrigin;
}
inline long double& SlotAt(Pos p) {
    return Slots()[p];
}
inline char CharAt(Pos p) {
    return p >= 1 && p <= WorkLength() ? Text()[p] : '\0';
}

// Replaces the working text (the tests set up a step with it); slots grow to match.
void SetWorkingText(std::string_view text);
std::string_view WorkingText();

bool IsDelimiter(char c);

// Copies, lower-cases and strips spaces; judges "#" and the parentheses. False ends the call.
bool PrePass(const std::string& text);
void FindInnermostGroup();
bool FindOperator(char op1, char op2);
Pos ScanBackToDelimiter(Pos p);
Pos ScanForwardToDelimiter(Pos p);
// Reads the operand of `length` characters at `position` of the working text.
long double ReadOperand(Pos position, Pos length);
long double ApplyOperator(char op, long double a, long double b);
void ShiftValueSlots(Pos from, Pos count);
void ReduceAtOperator();
void GroupCollapse();
// Cuts the name in front of the group's "(" out of the working text. The view stays valid until
// the next call.
std::string_view TakeFunctionName();
long double ApplyFunction(std::string_view name, long double value);

// The whole evaluation by the steps above, as EvaluateExpression does it for a text other than the
// last one; the tests and the fuzz target compare the replay of a repeated text with it.
long double EvaluateFully(const std::string& text);
// Whether the latest EvaluateExpression replayed the recorded sequence of its text.
bool ReplayedLastCall();

}  // namespace engine
