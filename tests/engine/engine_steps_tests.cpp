// The engine's steps on a prepared working text, and what a call costs.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "engine/engine.h"
#include "engine/steps.h"
#include "tests/engine/splitmix.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting allocations needs the global operators; they pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Pos;

class Steps : public ::testing::Test {
  protected:
    engine::Evaluation e;
    void Prepare(const std::string& text) {
        e.SetWorkingText(text);
        e.Error = 0;
    }
};

TEST_F(Steps, PiAndHalfPiAreTheExactExtendedConstants) {
#if defined(__x86_64__) || defined(__i386__)
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &engine::kPi, 10);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    EXPECT_EQ(significand, 0xC90FDAA22168C235ULL);
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 0x4000);
    std::memcpy(bytes, &engine::kHalfPi, 10);
    std::memcpy(&significand, bytes, 8);
    EXPECT_EQ(significand, 0xC90FDAA22168C235ULL);
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 0x3FFF);
#endif
    EXPECT_EQ(engine::kHalfPi * 2, engine::kPi);
    engine::EvalError = 0;
    EXPECT_EQ(engine::EvaluateExpression("pi"), engine::kPi);
    EXPECT_EQ(engine::EvaluateExpression("arccos(0)"), engine::kHalfPi);
}

TEST_F(Steps, PrePassLowersStripsAndJudgesInOrder) {
    EXPECT_TRUE(e.PrePass("SIN ( X ) + \xc0"));
    EXPECT_EQ(e.WorkingText(), "sin(x)+\xc0");  // letters outside A-Z stay
    EXPECT_FALSE(e.PrePass("(#"));
    EXPECT_EQ(e.Error, 11);
    e.Error = 0;
    EXPECT_FALSE(e.PrePass("((x)"));
    EXPECT_EQ(e.Error, 12);
}

TEST_F(Steps, FindInnermostGroupTakesTheFirstClosingParenthesis) {
    Prepare("2*(x+(1))-(3)");
    e.FindInnermostGroup();
    EXPECT_EQ(e.GroupStart, 6u);
    EXPECT_EQ(e.GroupEnd, 8u);
    Prepare("x+1");
    e.FindInnermostGroup();
    EXPECT_EQ(e.GroupStart, 0u);
    EXPECT_EQ(e.GroupEnd, 3u);
}

TEST_F(Steps, FindOperatorNeverFindsTheCharacterAtGroupEnd) {
    Prepare("x+");
    e.GroupStart = 0;
    e.GroupEnd = 2;
    e.OperatorPos = 1;
    EXPECT_FALSE(e.FindOperator('+', '-'));
    EXPECT_EQ(e.OperatorPos, 1u);

    Prepare("1*2/3");
    e.GroupEnd = 5;
    e.OperatorPos = 1;
    EXPECT_TRUE(e.FindOperator('*', '/'));
    EXPECT_EQ(e.OperatorPos, 2u);
}

TEST_F(Steps, ScansStopAtDelimitersAndTheEnds) {
    Prepare("ab+cd(e");
    EXPECT_EQ(e.ScanBackToDelimiter(2), 0u);
    EXPECT_EQ(e.ScanBackToDelimiter(3), 3u);
    EXPECT_EQ(e.ScanBackToDelimiter(5), 3u);
    EXPECT_EQ(e.ScanBackToDelimiter(0), 0u);
    EXPECT_EQ(e.ScanForwardToDelimiter(1), 3u);
    EXPECT_EQ(e.ScanForwardToDelimiter(4), 6u);
    EXPECT_EQ(e.ScanForwardToDelimiter(7), 7u);  // the last position, whatever it holds
}

struct ReduceCase {
    const char* before;
    Pos operatorPos;
    const char* after;
    Pos slot;
    long double value;
};

class Reduce : public ::testing::TestWithParam<ReduceCase> {
  protected:
    engine::Evaluation e;
};

TEST_P(Reduce, RewritesTheTextAroundOneOperator) {
    const ReduceCase& c = GetParam();
    e.SetWorkingText(c.before);
    e.Error = 0;
    e.X = 0.5L;
    e.FindInnermostGroup();
    e.OperatorPos = c.operatorPos;
    e.ReduceAtOperator();
    EXPECT_EQ(e.Error, 0);
    EXPECT_EQ(e.WorkingText(), c.after);
    EXPECT_EQ(e.SlotAt(c.slot), c.value);
}

INSTANTIATE_TEST_SUITE_P(Examples, Reduce,
                         ::testing::Values(ReduceCase{"2-3*4", 4, "2+#", 3, -12},
                                           ReduceCase{"-2*3", 3, "#", 1, -6},
                                           ReduceCase{"(-2*3+1)", 4, "(#+1)", 2, -6},
                                           ReduceCase{"1-x^2", 4, "1+#", 3, 0.25L},
                                           ReduceCase{"-1*x", 3, "#", 1, -0.5L},
                                           ReduceCase{"(2-3*4)", 5, "(2+#)", 4, -12}));

TEST_F(Steps, AReductionMovesTheSlotsOfLaterPlaceholders) {
    // "2-3*4+sin(x)" after its group became a placeholder at position 7.
    Prepare("2-3*4+#");
    e.SlotAt(7) = 0.25L;
    e.FindInnermostGroup();
    e.OperatorPos = 4;
    e.ReduceAtOperator();
    EXPECT_EQ(e.WorkingText(), "2+#+#");
    EXPECT_EQ(e.SlotAt(3), -12.0L);
    EXPECT_EQ(e.SlotAt(5), 0.25L);
}

TEST_F(Steps, AnInvalidOperandLeavesTheTextAsItWas) {
    Prepare("2*-3");
    e.FindInnermostGroup();
    e.OperatorPos = 2;
    e.ReduceAtOperator();
    EXPECT_EQ(e.Error, 11);
    EXPECT_EQ(e.WorkingText(), "2*-3");
}

TEST_F(Steps, ShiftValueSlotsMovesTheSlotsUnderThePlaceholders) {
    Prepare(std::string(255, '#'));
    e.GroupEnd = 255;  // the group's end before the reduction that moved the slots
    for (Pos i = 4; i <= 255; ++i) e.SlotAt(i) = static_cast<long double>(i);
    e.ShiftValueSlots(4, 2);
    EXPECT_EQ(e.SlotAt(4), 6.0L);
    EXPECT_EQ(e.SlotAt(100), 102.0L);
    EXPECT_EQ(e.SlotAt(253), 255.0L);
    EXPECT_EQ(e.SlotAt(254), 255.0L);
    EXPECT_EQ(e.SlotAt(255), 255.0L);
    e.SlotAt(3) = 3;
    e.ShiftValueSlots(300, 2);  // beyond the text: nothing moves
    EXPECT_EQ(e.SlotAt(4), 6.0L);
}

struct OperandCase {
    const char* text;
    bool valid;
    long double value;
};

class Operand : public ::testing::TestWithParam<OperandCase> {
  protected:
    engine::Evaluation e;
};

TEST_P(Operand, IsReadAsTheWholeText) {
    const OperandCase& c = GetParam();
    const std::string text = c.text;
    e.SetWorkingText(text);
    e.Error = 0;
    e.X = 0.5L;
    const long double v = e.ReadOperand(1, text.size());
    if (c.valid) {
        EXPECT_EQ(e.Error, 0) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    } else {
        EXPECT_EQ(e.Error, 11) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Operand,
    ::testing::Values(
        OperandCase{"x", true, 0.5L}, OperandCase{"-x", true, -0.5L},
        OperandCase{"-pi", true, -3.14159265358979323851L}, OperandCase{"-5", true, -5},
        OperandCase{"3.", true, 3}, OperandCase{"e2", true, 0}, OperandCase{".", true, 0},
        OperandCase{"-.", true, -0.0L}, OperandCase{"007", true, 7}, OperandCase{"5e", false, 0},
        OperandCase{"x2", false, 0}, OperandCase{"xx", false, 0}, OperandCase{"pix", false, 0},
        OperandCase{"#x", false, 0}, OperandCase{"y", false, 0}, OperandCase{"", false, 0},
        OperandCase{"-", false, 0}, OperandCase{"--5", false, 0}, OperandCase{"1.2.3", false, 0},
        OperandCase{"e", false, 0}, OperandCase{"1e2e3", false, 0}, OperandCase{"0-", false, 0},
        OperandCase{"5 ", false, 0}));

struct OperatorCase {
    char op;
    long double a;
    long double b;
    int error;
    long double value;
};

class Operator : public ::testing::TestWithParam<OperatorCase> {
  protected:
    engine::Evaluation e;
};

TEST_P(Operator, Applies) {
    const OperatorCase& c = GetParam();
    e.Error = 0;
    const long double v = e.ApplyOperator(c.op, c.a, c.b);
    EXPECT_EQ(e.Error, c.error);
    EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Operator,
    ::testing::Values(OperatorCase{'^', 2, 0.5L, 0, 1.4142135623730951L},
                      OperatorCase{'^', -2, 0.5L, 2, -2}, OperatorCase{'^', 0, -1, 2, 0},
                      OperatorCase{'^', 0, 0, 0, 1}, OperatorCase{'^', -2, -3, 0, -0.125L},
                      OperatorCase{'^', 4, -0.5L, 0, 0.5L}, OperatorCase{'^', -3, 0, 0, 1},
                      OperatorCase{'/', 7, 0, 1, 7}, OperatorCase{'/', 0, 0, 1, 0},
                      OperatorCase{'/', 1, 4, 0, 0.25L}, OperatorCase{'-', 1, 4, 0, -3},
                      OperatorCase{'*', -2, 4, 0, -8}, OperatorCase{'+', 1, 4, 0, 5}));

TEST_F(Steps, FunctionNamesAreCutAndTheMinusInFrontBecomesPlus) {
    Prepare("2-sin(x)");
    e.GroupStart = 6;
    e.GroupEnd = 8;
    const std::string name(e.TakeFunctionName());
    EXPECT_EQ(name, "sin");
    EXPECT_EQ(e.WorkingText(), "2-(x)");
    const long double v = e.ApplyFunction(name, 0.5L);
    EXPECT_EQ(e.WorkingText(), "2+(x)");
    EXPECT_EQ(v, -std::sin(0.5L));
    EXPECT_EQ(e.GroupStart, 3u);
    EXPECT_EQ(e.GroupEnd, 5u);

    Prepare("(-sin(x))");
    e.GroupStart = 6;
    e.GroupEnd = 8;
    e.ApplyFunction(e.TakeFunctionName(), 1);
    EXPECT_EQ(e.WorkingText(), "((x))");
    EXPECT_EQ(e.GroupStart, 2u);
}

// The pre-pass and the scans read long runs sixteen bytes at once; they must find what a reading
// byte by byte finds, wherever in a block the byte stands: texts of up to 100 bytes from an
// alphabet rich in what the scans look for, every start position.
TEST(Scans, AgreeWithAByteByByteReading) {
    const std::string alphabet = "x1.e( )+-*/^#ABZaz\xc0\xff ((()))";
    SplitMix random{20261225};
    auto isDelimiter = [](char c) {
        return std::string_view("^*/()+-").find(c) != std::string_view::npos;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const unsigned length = random.Below(100);
        for (unsigned i = 0; i < length; ++i) text += alphabet[random.Below(alphabet.size())];
        if (round % 3 == 0) {  // a "#" can hide the parentheses' codes: many texts without one
            std::erase(text, '#');
        }

        // The pre-pass by the rules, one byte after another.
        std::string expected;
        long balance = 0, lowest = 0;
        bool hash = false;
        for (const char c : text) {
            if (c != ' ') expected += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
            balance += c == '(' ? 1 : c == ')' ? -1 : 0;
            lowest = std::min(lowest, balance);
            hash = hash || c == '#';
        }
        const int code = hash                        ? 11
                         : balance > 0               ? 12
                         : balance < 0 || lowest < 0 ? 13
                         : expected.empty()          ? 11
                                                     : 0;
        engine::Evaluation e;
        EXPECT_EQ(e.PrePass(text), code == 0) << text;
        EXPECT_EQ(e.Error, code) << text;
        ASSERT_EQ(e.WorkingText(), expected) << text;

        const Pos n = expected.size();
        const char* t = e.Text();
        for (Pos p = 0; p <= n + 1; ++p) {
            Pos back = std::min(p, n);
            while (back >= 1 && !isDelimiter(t[back])) --back;
            EXPECT_EQ(e.ScanBackToDelimiter(p), back) << expected << " from " << p;
            Pos forward = p;
            while (forward < n && !isDelimiter(t[forward])) ++forward;
            if (p <= n) {
                EXPECT_EQ(e.ScanForwardToDelimiter(p), std::max(forward, p))
                    << expected << " from " << p;
            }
            for (const auto& [op1, op2] : {std::pair{'^', '^'}, {'*', '/'}, {'+', '-'}}) {
                e.GroupEnd = n;
                e.OperatorPos = p;
                Pos found = p;
                while (found < n && t[found] != op1 && t[found] != op2) ++found;
                EXPECT_EQ(e.FindOperator(op1, op2), found < n) << expected << " from " << p;
                EXPECT_EQ(e.OperatorPos, found < n ? found : p) << expected << " from " << p;
            }
        }
        if (code == 0) {
            Pos close = 1;
            while (close <= n && t[close] != ')') ++close;
            Pos open = 0;
            for (Pos q = std::min(close, n + 1) - 1; q >= 1 && open == 0; --q) {
                if (t[q] == '(') open = q;
            }
            e.FindInnermostGroup();
            EXPECT_EQ(e.GroupEnd, close <= n ? close : n) << expected;
            EXPECT_EQ(e.GroupStart, close <= n ? open : 0) << expected;
        }
    }
}

// Each instance keeps its own text, code and recorded sequence; the program's instance, behind
// XValue and EvalError, is none of them.
TEST(Instances, KeepTheirOwnTextCodeAndReplay) {
    engine::EvalError = 0;
    engine::XValue = 2;
    EXPECT_EQ(engine::EvaluateExpression("ln(x)"), std::log(2.0L));

    engine::Evaluation a, b;
    a.X = 0.5L;
    EXPECT_EQ(a.Evaluate("sin(x)"), std::sin(0.5L));
    EXPECT_FALSE(a.ReplayedLastCall());
    b.X = 3;
    EXPECT_EQ(b.Evaluate("x+1"), 4.0L);
    a.X = 0.25L;
    EXPECT_EQ(a.Evaluate("sin(x)"), std::sin(0.25L));
    EXPECT_TRUE(a.ReplayedLastCall());
    EXPECT_FALSE(b.ReplayedLastCall());

    a.X = 0;
    EXPECT_EQ(a.Evaluate("1/x"), 0.0L);
    EXPECT_EQ(a.Error, 1);
    EXPECT_EQ(engine::EvalError, 0);
    // A fresh instance has recorded nothing.
    engine::Evaluation c;
    c.Evaluate("1/x");
    EXPECT_FALSE(c.ReplayedLastCall());

    EXPECT_EQ(engine::EvaluateExpression("ln(x)"), std::log(2.0L));
    EXPECT_TRUE(engine::ReplayedLastCall());
    EXPECT_EQ(engine::EvalError, 0);
}

// Known numbers with the same bits share a register, so a piece repeated with the same numbers is
// recorded, and replayed, once; numbers whose bits differ, 0 and -0 among them, stay apart.
TEST(SharedNumbers, ARepeatedPieceIsRecordedOnce) {
    struct Case {
        const char* text;
        std::size_t steps;  // with the end of the sequence
    };
    for (const Case& c : {Case{"x^2", 2}, Case{"x^2+x^2+x^2+x^2", 5}, Case{"x^2+x^3", 4},
                          Case{"exp(x/3)+exp(x/3)", 4}, Case{"exp(x/3)+exp(x/4)", 6},
                          Case{"2*x+(1+1)*x", 3}, Case{"sin(x)*2+sin(x)*2.0", 4}}) {
        engine::Evaluation e;
        e.X = 0.5L;
        e.Evaluate(c.text);
        e.Evaluate(c.text);
        EXPECT_EQ(e.RecordedSteps(), c.steps) << c.text;
    }
}

// The second call of `text` at x, against the full path: value bits, code and thrown text. The
// call replays unless x is not finite.
void ExpectTheSecondCallLikeTheFullPath(const std::string& text, long double x) {
    engine::Evaluation full, replay;
    full.X = replay.X = x;
    long double expected = 0, got = 0;
    std::string expectedThrow, gotThrow;
    try {
        expected = full.EvaluateFully(text);
    } catch (const engine::FloatingPointError& error) {
        expectedThrow = error.what();
    }
    try {
        replay.Evaluate(text);
    } catch (const engine::FloatingPointError&) {
    }
    replay.Error = 0;
    try {
        got = replay.Evaluate(text);
    } catch (const engine::FloatingPointError& error) {
        gotThrow = error.what();
    }
    EXPECT_EQ(replay.ReplayedLastCall(), std::isfinite(x)) << text << " at " << x;
    const bool bothNaN = std::isnan(got) && std::isnan(expected);
    EXPECT_TRUE(bothNaN || std::memcmp(&got, &expected, 10) == 0) << text << " at " << x;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text << " at " << x;
    EXPECT_EQ(replay.Error, full.Error) << text << " at " << x;
    EXPECT_EQ(gotThrow, expectedThrow) << text << " at " << x;
}

TEST(SharedNumbers, OnlyEqualBitsAreShared) {
    // -0*1 and 0*1 are known while recording: -0 and 0, equal as values, not in their bits. Were
    // they shared, 0*1*x would be -0 at x = 1 and the sum -0 instead of 0.
    const std::string texts[] = {"-0*1+0*1*x", "0*1*x+(-0*1)", "-0*1+0*x", "1/(1e-4000*1e-4000)+x"};
    for (const std::string& text : texts) {
        for (const long double x : {1.0L, -1.0L, 0.0L, 2.5L})
            ExpectTheSecondCallLikeTheFullPath(text, x);
    }
}

// The replay checks a run of sums and products once, at its end, where the full path checks each
// step: the first overflow must still raise the overflow, also where a later step of the run makes
// it a NaN (an infinity times 0, less itself), and a run that stays finite must not raise.
TEST(ReplayChecks, ARunOfSumsRaisesWhatItsFirstOverflowRaises) {
    const std::string texts[] = {"x*1e4932*10*0",       "x*1e4932*10-x*1e4932*10",
                                 "x*1e4932+x*1e4932-1", "x*1e4000*1e932+1",
                                 "sin(x)+1+1",          "x*x*x+x*x"};
    for (const std::string& text : texts) {
        for (const long double x : {2.0L, -2.0L, 1e-3L, 0.0L})
            ExpectTheSecondCallLikeTheFullPath(text, x);
    }
}

// The run's single check relies on every value outside the run being finite, so an x that is not
// goes the full way: sin of an infinity is a NaN, which the full path's next sum reports as
// invalid.
TEST(ReplayChecks, AnXThatIsNotFiniteGoesTheFullWay) {
    for (const long double x : {std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN()}) {
        for (const std::string text : {"sin(x)+1+1", "x+1+1", "x-x+1", "x*0*2"})
            ExpectTheSecondCallLikeTheFullPath(text, x);
    }
}

// The program's code goes back to EvalError whether the call returns or throws.
TEST(Instances, TheProgramsCodeReachesEvalError) {
    engine::XValue = -1;
    engine::EvalError = 0;
    engine::EvaluateExpression("sqrt(x)");
    EXPECT_EQ(engine::EvalError, 3);
    engine::EvalError = 0;
    // The empty left operand sets 11 before the right one overflows.
    EXPECT_THROW(engine::EvaluateExpression("+1e99999"), engine::FloatingPointError);
    EXPECT_EQ(engine::EvalError, 11);
    engine::EvalError = 0;
    engine::XValue = 0;
    EXPECT_EQ(engine::EvaluateFully("1/x"), 0.0L);
    EXPECT_EQ(engine::EvalError, 1);
}

TEST(Cost, EvaluationAllocatesNothingPerCall) {
    const std::string texts[] = {
        "2*cos(x)^2", "sqrt(abs(sin(x)*cos(x)))+ln(1+x^2)/(2+exp(-1*x))",
        "((((x+1)*(x-2))/((x+3)*(x-4)))^2-arctg(x)*arcctg(x+0.5))*1000000000000000000000001", "x/0",
        "abc(x)"};
    for (const std::string& t : texts) {  // first calls may size the buffers
        engine::EvalError = 0;
        engine::EvaluateExpression(t);
    }
    const long before = g_allocations.load();
    for (int k = -200; k <= 200; ++k) {
        for (const std::string& t : texts) {
            engine::XValue = k / 200.0L;
            engine::EvalError = 0;
            engine::EvaluateExpression(t);
        }
    }
    EXPECT_EQ(g_allocations.load() - before, 0);

    // As a plot calls it: each text at every column in a row, so that all but its first call
    // replay the recorded sequence (each text has been recorded once above).
    for (const std::string& t : texts) {
        engine::EvalError = 0;
        engine::EvaluateExpression(t);
        engine::EvaluateExpression(t);
    }
    const long before_plots = g_allocations.load();
    for (const std::string& t : texts) {
        for (int k = -200; k <= 200; ++k) {
            engine::XValue = k / 200.0L;
            engine::EvalError = 0;
            engine::EvaluateExpression(t);
        }
        EXPECT_TRUE(engine::ReplayedLastCall()) << t;
    }
    EXPECT_EQ(g_allocations.load() - before_plots, 0);
}

}  // namespace
