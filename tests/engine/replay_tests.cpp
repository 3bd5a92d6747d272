// A repeated text is replayed from its recorded sequence of operations; the replay must give what
// the full evaluation gives, bit for bit in the value, in EvalError and in the platform error's
// text, at every x, with EvalError already set or clear, and while the texts change between calls.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/steps.h"
#include "tests/engine/outcome_record.h"

namespace {

struct Outcome {
    std::string value;  // the 80 bits, or empty after a platform error
    std::string thrown;
    int error = 0;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.value == b.value && a.thrown == b.thrown && a.error == b.error;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.thrown.empty() ? "value " + o.value : "thrown '" + o.thrown + "'")
               << ", EvalError " << o.error;
}

template <class Evaluate>
Outcome Run(Evaluate evaluate, const std::string& text, long double x, std::uint8_t error) {
    engine::XValue = x;
    engine::EvalError = error;
    Outcome o;
    try {
        o.value = record::BitsOf(evaluate(text));
    } catch (const engine::FloatingPointError& e) {
        o.thrown = e.what();
    }
    o.error = engine::EvalError;
    return o;
}

Outcome Full(const std::string& text, long double x, std::uint8_t error = 0) {
    return Run(engine::EvaluateFully, text, x, error);
}

Outcome Public(const std::string& text, long double x, std::uint8_t error = 0) {
    return Run(engine::EvaluateExpression, text, x, error);
}

// The record's x values (the plot's at four scales) and those where operations stop: 0 and its
// negative, the ends of arcsin's domain, pi/2 rounded, magnitudes where sums, products and exp
// overflow or underflow, and the edge of the 32-bit exponent check.
std::vector<long double> Xs() {
    std::vector<long double> xs = record::RecordXs();
    for (const long double x :
         {0.0L, -0.0L, 0.5L, -0.5L, 1.0L, -1.0L, 2.0L, 3.0L, 1.5707963267948966192L, 1e-4000L,
          1e300L, 1e4000L, -1e4000L, 11357.0L, 4932.0L, 2147483648.0L, 1.0L / 3.0L})
        xs.push_back(x);
    return xs;
}

// Texts whose evaluation stops at a different step as x changes, or at a fixed step however x
// changes, so that the replay has to stop exactly where the full path stops.
const char* const kStoppingTexts[] = {
    "1/x+sqrt(x-1)+ln(x+1)",
    "sqrt(x)*ln(x)/(x-0.5)",
    "arcsin(x*2)+arccos(x)+arcctg(x)",
    "arcsin(x)+arcsin(-x)",
    "tg(x*pi/2)+ctg(x)",
    "exp(x*20000)",
    "exp(x*20000)+1/x",
    "(x-1)^x",
    "0^x",
    "(x-2)^2147483648",
    "(x-0.5)^2147483647+1/(x-1)",
    "x^(-2147483647)",
    "(x*1e4000)*(x*1e4000)",
    "x*1e4000*1e4000+sqrt(x)",
    "1/x+1/0",
    "1/(x-x)",
    "sqrt(-1)+1/x",
    "ln(x)+abc(x)",
    "1/x+abc(x)",
    "ln(x)+2*-3",
    "sqrt(x)+1e99999",
    "x+1e4933",
    "ln(x)+x*+1e99999",
    "sqrt(x)+1e5000*1e5000",
    "sqrt(x)+tg(1e20)/x",
    "-sin(x)^2-(x)^2+2-(x)",
    "(-x)*(-(-x))-(-(x))",
    "--x",
    "-x",
    "x",
    "pi",
    "2*3",
    "sin(1)",
    "(#",
    "((x)",
    "x))((",
    "x)+(1",
    "   ",
    "",
    "#",
};

std::vector<std::string> RecordTexts() {
    std::vector<std::string> texts;
    std::ifstream in(PLOTARIS_ENGINE_RECORD);
    std::string line;
    std::getline(in, line);  // the x values
    while (std::getline(in, line))
        texts.push_back(record::FromHex(line.substr(0, line.find('\t'))));
    return texts;
}

std::vector<std::string> FuzzTexts() {
    std::vector<std::string> texts;
    for (const char* folder : {PLOTARIS_FUZZ_CORPUS, PLOTARIS_FUZZ_REGRESSIONS}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            texts.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
    }
    return texts;
}

std::vector<std::string> AllTexts() {
    std::vector<std::string> texts(std::begin(kStoppingTexts), std::end(kStoppingTexts));
    const std::vector<std::string> recorded = RecordTexts();
    const std::vector<std::string> fuzzed = FuzzTexts();
    texts.insert(texts.end(), recorded.begin(), recorded.end());
    texts.insert(texts.end(), fuzzed.begin(), fuzzed.end());
    return texts;
}

TEST(Replay, TheSourcesOfTextsAreThere) {
    EXPECT_GT(RecordTexts().size(), 2000u);
    EXPECT_GT(FuzzTexts().size(), 20u);
}

// One text after another, each at every x: the first call takes the full path, every later one
// replays, and each is compared with the full path at the same x, EvalError clear and set.
TEST(Replay, GivesTheFullPathsOutcomeForEveryTextAtEveryX) {
    const std::vector<long double> xs = Xs();
    int compared = 0, differing = 0;
    for (const std::string& text : AllTexts()) {
        Public("1+", 0);  // another text first, so that this one starts on the full path
        ASSERT_FALSE(engine::ReplayedLastCall());
        bool first = true;
        for (const long double x : xs) {
            for (const std::uint8_t preset : {0, 0, 4}) {
                const Outcome replayed = Public(text, x, preset);
                const bool wasReplay = engine::ReplayedLastCall();
                const Outcome full = Full(text, x, preset);
                if (first) {
                    EXPECT_FALSE(wasReplay) << text;
                    first = false;
                } else if (!wasReplay) {
                    ADD_FAILURE() << "not replayed: " << text;
                }
                ++compared;
                if (!(replayed == full) && ++differing <= 10) {
                    ADD_FAILURE() << "text «" << text.substr(0, 80) << "» at x = " << x
                                  << " with EvalError " << int(preset) << " before"
                                  << "\n full: " << full << "\n replay: " << replayed;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << compared;
}

// Calls alternate between texts, so that each change of the bytes must drop the recorded
// sequence: the same sequence of x values is run through in each order of calls.
TEST(Replay, AlternatingTextsEachGiveTheirOwnOutcome) {
    const std::vector<std::string> texts = {"1/x+sqrt(x-1)",
                                            "1/x+sqrt(x-2)",
                                            "1/x+sqrt(x-1) ",
                                            "1/X+SQRT(X-1)",
                                            "exp(x*20000)",
                                            "ln(x)+abc(x)",
                                            "(x"};
    const std::vector<long double> xs = Xs();
    for (std::size_t run = 1; run <= 3; ++run) {  // each text run-many times in a row
        for (const long double x : xs) {
            for (const std::string& text : texts) {
                for (std::size_t i = 0; i < run; ++i) {
                    const Outcome replayed = Public(text, x);
                    EXPECT_EQ(replayed, Full(text, x)) << text << " at " << x;
                    EXPECT_EQ(engine::ReplayedLastCall(), i > 0) << text;
                }
            }
        }
    }
}

// The bytes are compared, not the text's meaning: a text of the same length and another byte,
// or the same prefix longer, is a new text.
TEST(Replay, AnyChangeOfTheBytesGoesTheFullWay) {
    const std::string texts[] = {"x+1", "x+2", "x+1 ", "x+1", "X+1"};
    for (const std::string& text : texts) {
        Public(text, 0.25L);
        EXPECT_FALSE(engine::ReplayedLastCall()) << text;
        EXPECT_EQ(Public(text, 0.5L), Full(text, 0.5L)) << text;
        EXPECT_TRUE(engine::ReplayedLastCall()) << text;
    }
    std::string changing = "x*2";
    Public(changing, 1);
    changing[2] = '3';  // the same string object, another byte
    EXPECT_EQ(Public(changing, 1), Full(changing, 1));
    EXPECT_FALSE(engine::ReplayedLastCall());
    EXPECT_EQ(Public(changing, 1).value, record::BitsOf(3));
}

// The protocol of EvalError: a code set before the call ends the replay as it ends the full path
// (after the pre-pass, whose codes are set on every call).
TEST(Replay, EvalErrorSetBeforeTheCallEndsItAfterThePrePass) {
    struct Case {
        const char* text;
        std::uint8_t before;
        int after;
    };
    for (const Case& c : {Case{"x+1", 5, 5}, Case{"(x", 5, 12}, Case{"x)", 1, 13}, Case{"#", 9, 11},
                          Case{"1e99999", 3, 3}}) {
        Public("another", 0);
        for (int call = 0; call < 3; ++call) {
            const Outcome o = Public(c.text, 0.5L, c.before);
            EXPECT_EQ(o.error, c.after) << c.text << " call " << call;
            EXPECT_EQ(o.value, record::BitsOf(0)) << c.text << " call " << call;
            EXPECT_TRUE(o.thrown.empty()) << c.text;
        }
    }
}

}  // namespace
