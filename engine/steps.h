#pragma once

// The engine's working layer: one evaluation's state and its steps. The program's calls go through
// EvaluateExpression to one instance; the tests, the fuzz targets and the benchmarks make their
// own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/c_locale_number.h"

namespace engine {

// Positions are 1-based; position 0 is the place before the first character and holds no
// character. They are wider than a byte so that longer texts work by the same rules.
using Pos = std::size_t;

// The engine's pi and pi/2, exact to the extended type's 64-bit significand.
extern const long double kPi;
extern const long double kHalfPi;

bool IsDelimiter(char c);

enum class Function : std::uint8_t;

class Evaluation {
  public:
    Evaluation();

    // x and the code of this instance's evaluations: as XValue and EvalError are for
    // EvaluateExpression, which copies them in and the code back out.
    long double X = 0.0L;
    std::uint8_t Error = 0;

    // A text other than the last one goes the full way; the same bytes again replay the
    // sequence of operations recorded for them.
    long double Evaluate(const std::string& text);
    // The whole evaluation by the steps below, whatever came before; the tests and the fuzz
    // target compare the replay of a repeated text with it.
    long double EvaluateFully(const std::string& text);
    // Whether the latest Evaluate replayed the recorded sequence of its text.
    bool ReplayedLastCall() const { return replayed_; }
    // Operations in the sequence recorded for the last text, the end included; 0 before any.
    std::size_t RecordedSteps() const { return tapeReady_ ? tape_.size() : 0; }

    // The working text is WorkText[TextOrigin + 1 .. TextOrigin + WorkLen]: Text()[p] is the
    // character at p. The origin moves on when a splice moves the shorter front of the text
    // instead of its rest. The buffer only grows, so a call allocates nothing once it has met its
    // longest text.
    std::vector<char> WorkText;
    Pos WorkLen = 0;
    Pos TextOrigin = 0;
    Pos GroupStart = 0;
    Pos GroupEnd = 0;
    Pos OperatorPos = 0;
    // SlotAt(p) holds the value of the placeholder at position p; the slots share the text's
    // origin.
    std::vector<long double> ValueSlots;

    Pos WorkLength() const { return WorkLen; }
    char* Text() { return WorkText.data() + TextOrigin; }
    long double* Slots() { return ValueSlots.data() + TextOrigin; }
    long double& SlotAt(Pos p) { return Slots()[p]; }
    char CharAt(Pos p) { return p >= 1 && p <= WorkLength() ? Text()[p] : '\0'; }

    // Replaces the working text (the tests set up a step with it); slots grow to match.
    void SetWorkingText(std::string_view text);
    std::string_view WorkingText();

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
    // Cuts the name in front of the group's "(" out of the working text. The view stays valid
    // until the next call.
    std::string_view TakeFunctionName();
    long double ApplyFunction(std::string_view name, long double value);

  private:
    struct Computed;
    struct Recorded;

    // One operation of the recorded sequence; see the replay in engine.cpp.
    enum class Code : std::uint8_t {
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Function,  // detail: the Function
        Negate,
        Result,  // a: the register of the value
        Stop,    // detail: the code Error takes; the call returns 0
        Raise,   // detail: the code Error takes first, or 0; b: which text
    };
    // a, or b, is the step before's value (x before the first step); the step's value is read
    // from its register later; the step's value is checked by the next step, which reads it.
    static constexpr std::uint8_t kALast = 1, kBLast = 2, kStored = 4, kUnchecked = 8;
    struct Step {
        Code code;
        std::uint8_t detail;
        std::uint8_t flags;
        std::uint32_t a;
        std::uint32_t b;
        std::uint32_t out;
    };

    // Where one evaluation stands, besides the positions above: what lets each search resume
    // instead of starting over.
    struct Cursor {
        // Position of the rightmost placeholder, 0 when there is none. Slots behind it hold no
        // value anyone reads, so a reduction moves slots only up to here: a long flat text then
        // costs about linearly, not as the square of its length.
        Pos LastPlaceholder = 0;
        // No ")" stands before this position: the text in front of the current group never
        // holds one.
        Pos CloseSearchFrom = 1;
        // Within one group, the operator searches run in three rounds ("^", then "*" "/", then
        // "+" "-"). A reduction changes nothing in front of its left operand and creates no
        // operator of an earlier round, so each round resumes where the last reduction began
        // instead of at the group's start.
        int Round = 0;
        Pos RoundFrom = 0;
        // How many operators of each round the group holds ("^", "*" "/", "+" "-") and where the
        // first of each stands, found in one pass when the group is new. Of the operators counted,
        // a reduction removes only the one it reduces (a minus it takes with its left operand is
        // the group's leading one, which is not counted, or becomes "+"), so once a round's count
        // is spent no search is needed to know it is over. The text in front of TouchedFrom is as
        // the pass saw it: a round's first operator there is where its search would find it.
        Pos Count[4] = {};
        Pos First[4] = {};
        Pos TouchedFrom = 0;
        bool FreshGroup = true;
        Pos ReducedFrom = 0;
        // After a reduction the group is the same one, shorter by what the reduction removed.
        bool GroupKnown = false;
    };

    long double Operate(char op, long double a, long double b);
    long double Power(long double a, long double b);
    long double FunctionValue(Function f, long double v);
    bool MovesFront(Pos at, Pos count);
    void SpliceByMovingFront(Pos at, Pos count, std::string_view insert);
    void SpliceByMovingRest(Pos at, Pos count, std::string_view insert);
    bool Splice(Pos at, Pos count, std::string_view insert);
    bool MinusLeavesPlus(Pos m);
    bool RemoveMinusBeforeGroup();
    Pos MoveSlotsDown(Pos from, Pos count);
    bool FindNextOperator();
    template <class Values>
    void ReduceWith();
    template <class Values>
    void CollapseWith();
    template <class Values>
    long double Iterate();

    // The replay's side.
    long double Number(long double v);
    long double Emit(Code code, std::uint8_t detail, std::uint32_t a, std::uint32_t b);
    long double Negated(long double slot);
    void Record(const std::string& text);
    void MarkStoredSteps();
    long double Replay();

    Cursor cursor_;
    // Long enough for every function name; a longer name is none of them, whatever it holds.
    static constexpr Pos kNameBufferSize = 7;
    char nameBuffer_[kNameBufferSize] = {};

    std::vector<long double> registers_;
    std::vector<bool> known_;  // the register's value is known while recording
    std::vector<bool> readFromMemory_;
    std::vector<Step> tape_;
    std::vector<std::uint32_t> stepTable_;
    std::vector<std::uint32_t> numberTable_;
    std::size_t stepTableMask_ = 0;  // of both tables
    std::uint8_t prePassCode_ = 0;
    std::string lastText_;
    bool tapeReady_ = false;
    bool replayed_ = false;
};

// The instance behind EvaluateExpression, XValue and EvalError, for callers of that interface.
long double EvaluateFully(const std::string& text);
bool ReplayedLastCall();

}  // namespace engine
