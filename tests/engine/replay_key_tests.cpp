// Long texts of the same length that differ only in their last byte, evaluated one after the
// other through the public call: the engine may keep what it learnt from the last text only while
// every byte of the new one is the same, so each call must give what reading its own text anew
// gives. Only the public interface and the full path are used, not how the engine keeps a text.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/steps.h"

namespace {

struct Outcome {
    unsigned char bits[10] = {};  // the 80 bits of the value
    std::string thrown;
    int error = 0;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return std::memcmp(a.bits, b.bits, sizeof a.bits) == 0 && a.thrown == b.thrown &&
           a.error == b.error;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    long double value = 0;
    std::memcpy(&value, o.bits, sizeof o.bits);
    return out << (o.thrown.empty() ? "value " + std::to_string(value) : "thrown " + o.thrown)
               << ", EvalError " << o.error;
}

template <class Evaluate>
Outcome OutcomeOf(Evaluate evaluate, const std::string& text, long double x) {
    engine::XValue = x;
    engine::EvalError = 0;
    Outcome o;
    try {
        const long double value = evaluate(text);
        std::memcpy(o.bits, &value, sizeof o.bits);
    } catch (const engine::FloatingPointError& e) {
        o.thrown = e.what();
    }
    o.error = engine::EvalError;
    return o;
}

// «x+0+0…+0» up to `length` bytes, ending in `op` and `last`: a space evens out the length, and
// every operation before the last one leaves x as it is.
std::string TextEndingIn(std::size_t length, char op, char last) {
    std::string text = "x";
    while (text.size() + 4 <= length) text += "+0";
    if (text.size() + 2 < length) text += ' ';
    text += op;
    text += last;
    return text;
}

TEST(ReplayKey, TextsOfOneLengthDifferingInTheirLastByteEachGiveTheirOwnOutcome) {
    struct Ending {
        char op, first, second;
    };
    // Another value, x instead of a number, a syntax error, a division by zero.
    const Ending endings[] = {{'+', '1', '2'}, {'+', 'x', '1'}, {'+', '1', '('}, {'/', '2', '0'}};
    const long double xs[] = {0.5L, 3.0L};
    for (const std::size_t length : {65u, 100u, 257u, 300u, 1000u, 10000u}) {
        for (const Ending& e : endings) {
            const std::string a = TextEndingIn(length, e.op, e.first);
            const std::string b = TextEndingIn(length, e.op, e.second);
            ASSERT_EQ(a.size(), length);
            ASSERT_EQ(b.size(), length);
            ASSERT_EQ(a.substr(0, length - 1), b.substr(0, length - 1));
            SCOPED_TRACE(testing::Message()
                         << length << " bytes ending in «" << a.substr(length - 4) << "» and «"
                         << b.substr(length - 4) << "»");
            // Each text twice in a row and then the other, as a plot of one and then of the
            // other calls them; the first outcome is the one to be kept from.
            struct Call {
                const std::string* text;
                long double x;
            };
            const Call calls[] = {{&a, xs[0]}, {&a, xs[1]}, {&b, xs[1]},
                                  {&b, xs[0]}, {&a, xs[0]}, {&b, xs[0]}};
            std::vector<Outcome> full;
            for (const Call& c : calls)
                full.push_back(OutcomeOf(engine::EvaluateFully, *c.text, c.x));
            ASSERT_FALSE(full[1] == full[2]) << "the two texts must differ in their outcome";

            OutcomeOf(engine::EvaluateExpression, "1+", 0);  // another text before the pair
            for (std::size_t i = 0; i < std::size(calls); ++i) {
                EXPECT_EQ(OutcomeOf(engine::EvaluateExpression, *calls[i].text, calls[i].x),
                          full[i])
                    << "call " << i + 1 << ": «…" << calls[i].text->substr(length - 4)
                    << "» at x = " << static_cast<double>(calls[i].x);
            }
        }
    }
}

}  // namespace
