// EvaluateExpression as callers see it: values, error codes and the platform errors.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "engine/c_locale_number.h"
#include "engine/engine.h"

namespace {

// Pairs the returned number with the error code, which the engine hands back through a global and
// not in its result.
struct Eval {
    long double value;
    int error;
};

// Runs one text from a fresh start. XValue and EvalError are globals, and a leftover non-zero code
// would turn even a valid text into 0, so both are set first. The code is read only after v holds
// the result.
Eval Evaluate(const std::string& text, long double x) {
    engine::XValue = x;
    engine::EvalError = 0;
    const long double v = engine::EvaluateExpression(text);
    return {v, engine::EvalError};
}

struct ValueCase {
    const char* text;
    long double x;
    long double expected;
};

class Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Values, EvaluateTo) {
    const ValueCase& c = GetParam();
    const Eval r = Evaluate(c.text, c.x);
    ASSERT_EQ(r.error, 0) << c.text;
    // The tolerance is relative above 1 and absolute below it: an expected 2000 allows 2e-9, an
    // expected 0.25 allows 1e-12. Without the floor of 1, rows that expect 0 would demand an exact
    // match.
    EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(c.expected),
                1e-12 * std::max(1.0, std::fabs(static_cast<double>(c.expected))))
        << c.text << " at x=" << static_cast<double>(c.x);
}

// The L suffix matters: a double literal would round away digits that a long double can hold.
const long double kPi = 3.14159265358979323846L;

// A minus joins the operand after it before a power is taken: "-x^2" at 2 is (-2)^2 = 4, and
// "1-x^2" is 1 + 4 = 5. With a factor in between the power goes first, so "1-1*x^2" at -2 is 1 -
// 1*4 = -3. Powers group from the left: "2^3^2" is 8^2 = 64. Spaces vanish even inside names and
// numbers. A number without mantissa digits, such as "." or "e2", reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Values,
    ::testing::Values(
        // operands
        ValueCase{"x", 0.5L, 0.5L}, ValueCase{"-x", 0.5L, -0.5L}, ValueCase{"5", 0, 5},
        ValueCase{"pi", 0, kPi}, ValueCase{"-pi", 0, -kPi}, ValueCase{"3.", 0, 3},
        ValueCase{".5", 0, 0.5L}, ValueCase{".", 0, 0}, ValueCase{"e2", 0, 0},
        ValueCase{"2e3", 0, 2000}, ValueCase{"1.5e2", 0, 150}, ValueCase{"0.1", 0, 0.1L},
        ValueCase{"12345678901234567890123", 0, 12345678901234567890123.0L},
        // case and spaces
        ValueCase{"SIN(X)", 0.5L, std::sin(0.5L)}, ValueCase{" sin ( x ) ", 0.5L, std::sin(0.5L)},
        ValueCase{"s in(x)", 0.5L, std::sin(0.5L)}, ValueCase{"x  +  1", 2, 3},
        ValueCase{"1 000", 0, 1000}, ValueCase{"PI", 0, kPi},
        // precedence, associativity and the minus
        ValueCase{"2^3^2", 0, 64}, ValueCase{"8/2/2", 0, 2}, ValueCase{"2-3-4", 0, -5},
        ValueCase{"2-3^2", 0, 11}, ValueCase{"-x^2", 2, 4}, ValueCase{"1-x^2", 2, 5},
        ValueCase{"1-1*x^2", -2, -3}, ValueCase{"-1*x^2", 3, -9}, ValueCase{"-(x+1)^2", 1, 4},
        ValueCase{"1-sin(x)^2", 0.5L, 1 + std::sin(0.5L) * std::sin(0.5L)},
        ValueCase{"-sin(x)^2", 0.5L, std::sin(0.5L) * std::sin(0.5L)}, ValueCase{"2*(-3)", 0, -6},
        ValueCase{"x^(-2)", -0.5L, 4}, ValueCase{"(-x)", 2, -2}, ValueCase{"2-(x)", 0.5L, 1.5L},
        ValueCase{"((-(x)))", 3, -3}, ValueCase{"2*3+4*5", 0, 26}, ValueCase{"(2*3)+(4*5)", 0, 26},
        ValueCase{"(-2*3+1)", 0, -5}, ValueCase{"-2*3", 0, -6}, ValueCase{"2-3*4", 0, -10},
        ValueCase{"2*x-3*x", 1, -1}, ValueCase{"1/2*4", 0, 2}, ValueCase{"2+3*4^2", 0, 50},
        ValueCase{"(1+2)*(3+4)", 0, 21},
        // worked examples
        ValueCase{"2*cos(x)^2", 0.5L, 2 * std::cos(0.5L) * std::cos(0.5L)},
        ValueCase{"-1*x", 0.5L, -0.5L}, ValueCase{"2-sin(x)", 0.5L, 1.520574461395797L},
        ValueCase{"1-1*x^2", 0.5L, 0.75L}, ValueCase{"1-x^2", 0.5L, 1.25L},
        ValueCase{"2-3*4+sin(x)", 0.5L, -12 + 2 + std::sin(0.5L)},
        ValueCase{"exp(-x^2/2)", 1, std::exp(0.5L)},
        // powers
        ValueCase{"0^0", 0, 1}, ValueCase{"(-5)^0", 0, 1}, ValueCase{"(-2)^3", 0, -8},
        ValueCase{"(-2)^(-2)", 0, 0.25L}, ValueCase{"0^3", 0, 0}, ValueCase{"(-1.5)^2", 0, 2.25L},
        ValueCase{"2^0.5", 0, std::sqrt(2.0L)}, ValueCase{"(-2)^(-3)", 0, -0.125L},
        ValueCase{"4^(-0.5)", 0, 0.5L}, ValueCase{"(-1)^1999999999", 0, -1},
        ValueCase{"(-1)^(-2147483648)", 0, 1}, ValueCase{"(x-2)^1999999999", 3, 1},
        // functions
        ValueCase{"abs(-2)", 0, 2}, ValueCase{"sqr(-3)", 0, 9}, ValueCase{"sqrt(4)", 0, 2},
        ValueCase{"sqrt(0)", 0, 0}, ValueCase{"ln(1)", 0, 0},
        ValueCase{"exp(1)", 0, std::exp(1.0L)}, ValueCase{"cos(pi)", 0, -1},
        ValueCase{"tg(0)", 0, 0}, ValueCase{"tg(1)", 0, std::tan(1.0L)},
        ValueCase{"ctg(1)", 0, 1 / std::tan(1.0L)}, ValueCase{"arctg(1)", 0, kPi / 4},
        ValueCase{"arcctg(1)", 0, kPi / 4}, ValueCase{"arcctg(-1)", 0, 3 * kPi / 4},
        ValueCase{"arcsin(0.5)", 0, kPi / 6}, ValueCase{"arccos(0)", 0, kPi / 2},
        ValueCase{"arccos(-0.5)", 0, 2 * kPi / 3}, ValueCase{"-sin(-x)", 0.5L, std::sin(0.5L)},
        ValueCase{"(-sin(x))", 0.5L, -std::sin(0.5L)}, ValueCase{"sqrt(sqrt(16))", 0, 2},
        ValueCase{"ln(exp(2))", 0, 2}, ValueCase{"abs(x)-abs(-x)", 3, 0},
        ValueCase{"exp(-20000)", 0, 0}, ValueCase{"0.5^100000", 0, 0}));

// Arguments far beyond 2^63 are reduced in full, not set to 0.
INSTANTIATE_TEST_SUITE_P(LargeArguments, Values,
                         ::testing::Values(ValueCase{"sin(1e20)", 0, std::sin(1e20L)},
                                           ValueCase{"tg(1e20)", 0, std::tan(1e20L)}));

struct ErrorCase {
    const char* text;
    long double x;
    int error;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

// Checks both halves of the contract: the code is set, and the value is exactly 0, so no partial
// result reaches the caller.
TEST_P(Errors, SetTheCodeAndReturnZero) {
    const ErrorCase& c = GetParam();
    const Eval r = Evaluate(c.text, c.x);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.value, 0.0L) << c.text;
}

// A bad character outranks parentheses, so "(#" gives 11. More opening than closing parentheses
// give 12, as in ")(((x)" with 3 against 2; a closing one that comes too early gives 13 if no
// opening ones are in excess, as in ")((x)" with 2 against 2. Parentheses and function calls are
// evaluated from left to right before the operators around them, so "1/0+sqrt(-1)" gives 3. An
// argument is evaluated before the name in front of it is judged, so "abc(1/0)" gives 1 and not
// 10.
INSTANTIATE_TEST_SUITE_P(
    Codes, Errors,
    ::testing::Values(
        ErrorCase{"1/0", 0, 1}, ErrorCase{"0/0", 0, 1}, ErrorCase{"1/(x-0.5)", 0.5L, 1},
        ErrorCase{"0^(-1)", 0, 2}, ErrorCase{"(-8)^(1/3)", 0, 2}, ErrorCase{"0^0.5", 0, 2},
        ErrorCase{"(-2)^0.5", 0, 2}, ErrorCase{"sqrt(-1)", 0, 3}, ErrorCase{"ln(0)", 0, 4},
        ErrorCase{"ln(-1)", 0, 4}, ErrorCase{"ctg(0)", 0, 6}, ErrorCase{"arcctg(0)", 0, 7},
        ErrorCase{"arcsin(1)", 0, 8}, ErrorCase{"arcsin(-1)", 0, 8}, ErrorCase{"arcsin(2)", 0, 8},
        ErrorCase{"arccos(1)", 0, 9}, ErrorCase{"arccos(-1)", 0, 9}, ErrorCase{"arccos(3)", 0, 9},
        ErrorCase{"abc(x)", 0, 10}, ErrorCase{"2(x)", 0, 10}, ErrorCase{"x(2)", 0, 10},
        ErrorCase{"2sin(x)", 0, 10}, ErrorCase{"sin(x)(2)", 0, 10}, ErrorCase{"e(1)", 0, 10},
        ErrorCase{"2*-3", 0, 11}, ErrorCase{"x^-2", 0, 11}, ErrorCase{"2/-x", 1, 11},
        ErrorCase{"2*-sin(x)", 0, 11}, ErrorCase{"--sin(x)", 0, 11}, ErrorCase{"+x", 0, 11},
        ErrorCase{"(+x)", 0, 11}, ErrorCase{"x--1", 0, 11}, ErrorCase{"x+-1", 0, 11},
        ErrorCase{"2++3", 0, 11}, ErrorCase{"x+", 0, 11}, ErrorCase{"x*", 0, 11},
        ErrorCase{"-", 0, 11}, ErrorCase{"(-)", 0, 11}, ErrorCase{"()", 0, 11},
        ErrorCase{"sin()", 0, 11}, ErrorCase{"sin x", 0, 11}, ErrorCase{"sinx", 0, 11},
        ErrorCase{"x2", 0, 11}, ErrorCase{"2x", 0, 11}, ErrorCase{"xx", 0, 11},
        ErrorCase{"pix", 0, 11}, ErrorCase{"y", 0, 11}, ErrorCase{"e", 0, 11},
        ErrorCase{"sin", 0, 11}, ErrorCase{"5e", 0, 11}, ErrorCase{"1e-5", 0, 11},
        ErrorCase{"2,5", 0, 11}, ErrorCase{"ln(xx)", 1, 11}, ErrorCase{"abc(xx)", 0, 11},
        ErrorCase{"2/0-", 0, 11}, ErrorCase{"1..2", 0, 11}, ErrorCase{"\xe0", 0, 11},
        ErrorCase{"#", 0, 11}, ErrorCase{"(#)", 0, 11}, ErrorCase{"(#", 0, 11},
        ErrorCase{"x)#", 0, 11}, ErrorCase{"   ", 0, 11}, ErrorCase{"(x", 0, 12},
        ErrorCase{"((x)", 0, 12}, ErrorCase{")(((x)", 0, 12}, ErrorCase{")((x)", 0, 13},
        ErrorCase{"x)", 0, 13}, ErrorCase{"(x))", 0, 13}, ErrorCase{"x)+(1", 0, 13},
        ErrorCase{")(", 0, 13},
        // the first error in evaluation order wins
        ErrorCase{"1/0+sqrt(-1)", 0, 3}, ErrorCase{"sqrt(-1)+ln(0)", 0, 3},
        ErrorCase{"ln(0)+sqrt(-1)", 0, 4}, ErrorCase{"1/0*abc(x)", 0, 10},
        ErrorCase{"abc(1/0)", 0, 1}, ErrorCase{"sqrt(-1)*2*-3", 0, 3}, ErrorCase{"1/0*2^x", 0, 1},
        ErrorCase{"2^x*1/0+y", 0, 1}, ErrorCase{"2^x*y/0", 0, 11},
        ErrorCase{"(1/0)+(0^(-1))", 0, 1}, ErrorCase{"ln(x)+(1/0)", 0, 4},
        ErrorCase{"(1/0)+ln(x)", 0, 1}));

TEST(Protocol, ANonZeroErrorAtTheCallEndsTheEvaluationAfterThePrePass) {
    engine::XValue = 2;
    engine::EvalError = 4;
    EXPECT_EQ(engine::EvaluateExpression("x+1"), 0.0L);
    EXPECT_EQ(engine::EvalError, 4);  // never cleared by the engine
    // An earlier code does not keep the pre-pass from writing its own: 12 replaces the 4, then 11
    // replaces the 12.
    EXPECT_EQ(engine::EvaluateExpression("(x"), 0.0L);
    EXPECT_EQ(engine::EvalError, 12);  // the pre-pass still judges
    EXPECT_EQ(engine::EvaluateExpression("#"), 0.0L);
    EXPECT_EQ(engine::EvalError, 11);
    // Clearing the code is the caller's job. XValue is still 2, so the text refused above now
    // gives 3.
    engine::EvalError = 0;
    EXPECT_EQ(engine::EvaluateExpression("x+1"), 3.0L);
}

// Evaluates one text twice, with a failing and an unrelated text before the runs, and expects the
// same value to the last bit.
TEST(Protocol, CallersTextIsNotChangedAndNothingCarriesOver) {
    const std::string text = "SIN(X)+2*(x-1)";
    const std::string copy = text;
    Evaluate("sqrt(-1)", 0);
    const Eval a = Evaluate(text, 1);
    Evaluate("(((1+2)*3-4)/5)^2", 7);
    const Eval b = Evaluate(text, 1);
    EXPECT_EQ(text, copy);
    EXPECT_EQ(a.error, 0);
    EXPECT_EQ(a.value, b.value);
    // At x = 1 the second term is 2*(1-1) = 0, which leaves exactly sin(1).
    EXPECT_EQ(a.value, std::sin(1.0L));
}

struct FloatingCase {
    std::string text;
    long double x;
    const char* what;
};

class FloatingPoint : public ::testing::TestWithParam<FloatingCase> {};

// These failures arrive as exceptions, not as codes in EvalError. A text that does not throw
// reaches FAIL, and an exception of another type is left for GoogleTest to report.
TEST_P(FloatingPoint, ErrorsAreThrownWithTheUsersText) {
    const FloatingCase& c = GetParam();
    engine::XValue = c.x;
    engine::EvalError = 0;
    try {
        engine::EvaluateExpression(c.text);
        FAIL() << c.text << " did not throw";
    } catch (const engine::FloatingPointError& e) {
        EXPECT_STREQ(e.what(), c.what) << c.text;
    }
}

// A negative base takes whole exponents down to -2147483648, which the value cases accept;
// -2147483649 is an invalid operation. The last two rows differ in what the power of 0.5 leaves to
// divide by: 0.5^16390 is still a tiny non-zero number whose reciprocal overflows, while
// 0.5^100000 is already 0, so the reciprocal divides by zero. "arcsin(1e3000)" overflows instead
// of giving the code 8 that "arcsin(2)" gets.
INSTANTIATE_TEST_SUITE_P(
    Platform, FloatingPoint,
    ::testing::Values(FloatingCase{"exp(20000)", 0, "Floating point overflow"},
                      FloatingCase{"exp(1/x^2)", 0.001L, "Floating point overflow"},
                      FloatingCase{"sqr(1e3000)", 0, "Floating point overflow"},
                      FloatingCase{"1e4000*1e4000", 0, "Floating point overflow"},
                      FloatingCase{"2^100000", 0, "Floating point overflow"},
                      FloatingCase{"(-2)^1999999999", 0, "Floating point overflow"},
                      FloatingCase{"1e4000/(1/1e4000)", 0, "Floating point overflow"},
                      FloatingCase{"1e4932+1e4932", 0, "Floating point overflow"},
                      FloatingCase{"arcsin(1e3000)", 0, "Floating point overflow"},
                      FloatingCase{"1e5000", 0, "Floating point overflow"},
                      // The exponent counts whatever number of digits stands before it.
                      FloatingCase{"0." + std::string(99999, '0') + "1e1000000000", 0,
                                   "Floating point overflow"},
                      FloatingCase{"1e99999999999999999999999999", 0, "Floating point overflow"},
                      FloatingCase{"(-2)^3000000000", 0, "Invalid floating point operation"},
                      FloatingCase{"(-2)^(-2147483649)", 0, "Invalid floating point operation"},
                      FloatingCase{"(-0.5)^(-16390)", 0, "Floating point overflow"},
                      FloatingCase{"(-0.5)^(-100000)", 0, "Floating point division by zero"}));

// A result too small for a long double becomes 0 with neither an exception nor a code, unless a
// later step divides by it, as in "(-0.5)^(-100000)".
TEST(FloatingPoint, UnderflowAloneIsNoError) {
    const Eval a = Evaluate("exp(-20000)", 0);
    EXPECT_EQ(a.error, 0);
    EXPECT_EQ(a.value, 0.0L);
    const Eval b = Evaluate("(-0.5)^1000000", 0);
    EXPECT_EQ(b.error, 0);
    EXPECT_EQ(b.value, 0.0L);
}

// A conversion that followed a comma locale would stop reading "1.5" at the point. The locale
// belongs to the whole process, so it goes back to "C" before the results are checked.
TEST(Numbers, ConversionIgnoresTheProcessLocale) {
    // A QApplication sets the locale from the environment; a comma locale must not change "1.5".
    if (std::setlocale(LC_ALL, "lt_LT.UTF-8") == nullptr) GTEST_SKIP() << "no lt_LT.UTF-8 locale";
    const Eval r = Evaluate("1.5+2.25e1+123456789012345678901.5", 0);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.value, 1.5L + 22.5L + 123456789012345678901.5L);
}

TEST(Numbers, ReadAsTheNearestExtendedValue) {
    // Each is exactly halfway-free and checked against the compiler's own correctly rounded
    // reading.
    EXPECT_EQ(Evaluate("0.1", 0).value, 0.1L);
    EXPECT_EQ(Evaluate("3.14159265358979323846264338", 0).value, 3.14159265358979323846264338L);
    EXPECT_EQ(Evaluate("123.456e7", 0).value, 123.456e7L);
    EXPECT_EQ(Evaluate("1e300", 0).value, 1e300L);
    EXPECT_EQ(Evaluate("0.000000000000000000000000000001", 0).value, 1e-30L);
    EXPECT_EQ(Evaluate("18446744073709551615", 0).value, 18446744073709551615.0L);
    // Twenty significant digits above 2^64 do not fit a 64-bit digit accumulator.
    EXPECT_EQ(Evaluate("18446744073709551617", 0).value, 18446744073709551617.0L);
    // Long doubles of this size are 8 apart, so the nearest one is 98765432109876543208.
    EXPECT_EQ(Evaluate("98765432109876543210", 0).value, 98765432109876543210.0L);
    EXPECT_EQ(Evaluate("9876543210.9876543210", 0).value, 9876543210.9876543210L);
}

TEST(Numbers, TheExponentCountsEveryDigitBeforeIt) {
    // Through the number rule itself: a minus in a text is an operator, so negative exponents
    // reach the rule only from other callers.
    struct Case {
        std::string text;
        long double expected;
    };
    const std::string zeros(99999, '0');
    // "0." + zeros + "1" is 1e-100000, so the exponent 100000 brings it back to 1 and 99980 leaves
    // 1e-20. Likewise "1" + zeros is 1e99999, and -100004 leaves 1e-5. A zero mantissa stays 0
    // however large the exponent is.
    const Case cases[] = {
        {"0." + zeros + "1e100000", 1.0L},       {"0." + zeros + "1e99980", 1e-20L},
        {"1" + zeros + "e-99999", 1.0L},         {"1" + zeros + ".e-100004", 1e-5L},
        {"0." + zeros + "1e-1000000000", 0.0L},  {"1" + zeros + "e-1000000000", 0.0L},
        {"1e-99999999999999999999999999", 0.0L}, {"0e99999999999999999999999999", 0.0L},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a conversion that returns true without writing v fails, even in
        // the rows that expect 0.
        long double v = -1;
        EXPECT_TRUE(engine::ConvertNumber(c.text, v)) << c.text.size() << " characters";
        // Some texts exceed 100,000 characters, so a failure prints just the two ends. A text
        // shorter than 12 characters would make size() - 12 wrap round and substr throw.
        EXPECT_EQ(v, c.expected) << c.text.substr(0, 8) << "..."
                                 << c.text.substr(c.text.size() - 12);
    }
}

TEST(LongTexts, AreEvaluatedByTheSameRulesBeyond255Bytes) {
    std::string sum = "x";
    // Builds 801 bytes. Each partial sum from 0.5 to 400.5 is exact in binary, so the result can
    // be compared exactly.
    for (int i = 0; i < 400; ++i) sum += "+1";
    const Eval a = Evaluate(sum, 0.5L);
    EXPECT_EQ(a.error, 0);
    EXPECT_EQ(a.value, 400.5L);

    std::string nested;
    for (int i = 0; i < 300; ++i) nested += "(";
    nested += "-x";
    for (int i = 0; i < 300; ++i) nested += ")";
    const Eval b = Evaluate(nested, 2);
    EXPECT_EQ(b.error, 0);
    EXPECT_EQ(b.value, -2.0L);

    // A placeholder beyond position 255 keeps its value while the text shrinks before it.
    std::string tail(300, ' ');
    // The minus joins sin(x) before the square, so the result is 6 + 4*sin(0.5)^2, about 6.919.
    tail += "2*3-sin(x)^2*4";
    const Eval c = Evaluate(tail, 0.5L);
    EXPECT_EQ(c.error, 0);
    EXPECT_NEAR(static_cast<double>(c.value), 6.0 + 4 * std::pow(std::sin(0.5), 2), 1e-12);

    // Placeholders in front of a reduction far from the text's end keep their values while the
    // text moves around them.
    for (const std::string head : {"sin(x)+x*x", "sin(x)+cos(x)+x*x"}) {
        std::string text = head;
        // The first head has exactly 10 characters, so the length tells whether cos(x) belongs in
        // the sum. Another head would need its own rule.
        long double expected = std::sin(0.5L) + (head.size() > 10 ? std::cos(0.5L) : 0.0L);
        expected += 0.25L;
        // Adds the terms in the text's order, from left to right, so both sides round alike and
        // can be compared exactly.
        for (int i = 0; i < 300; ++i) {
            text += "+x";
            expected += 0.5L;
        }
        const Eval d = Evaluate(text, 0.5L);
        EXPECT_EQ(d.error, 0) << head;
        EXPECT_EQ(d.value, expected) << head;
    }

    std::string unbalanced(300, '(');
    unbalanced += "x";
    EXPECT_EQ(Evaluate(unbalanced, 0).error, 12);
}

// In a short text too, a reduction moves the text in front of it instead of the rest when the
// placeholders behind it outweigh that; the placeholders in front must keep their values.
TEST(Splices, PlaceholdersInFrontKeepTheirValuesWhenTheFrontMoves) {
    // -1.5 squares to exactly 2.25, so the factors themselves carry no rounding.
    const long double x = -1.5L;
    const struct {
        const char* head;
        long double value;
    } heads[] = {{"sin(x)+", std::sin(x)}, {"sin(x)*cos(x)-", std::sin(x) * std::cos(x)}};
    for (const auto& head : heads) {
        // Every x^2 becomes a placeholder before the first "*" is reduced.
        std::string text = std::string(head.head) + "x^2";
        long double product = 2.25L;
        // Keeps the text within 255 bytes: the first head's text grows from 10 to 254 bytes with
        // 61 more factors. The product is built from left to right because its rounding depends on
        // the order once the mantissa is full.
        while (text.size() + 4 <= 255) {
            text += "*x^2";
            product *= 2.25L;
        }
        const Eval e = Evaluate(text, x);
        EXPECT_EQ(e.error, 0) << text;
        // The minus joins the x it stands before, so «-x^2» is 2.25 as «x^2» is.
        EXPECT_EQ(e.value, head.value + product) << text;
    }
}

}  // namespace
