// libFuzzer target: any text must end with a value, an error code or a FloatingPointError, never
// with a crash, a hang, a sanitizer report or another exception; and its replay, when the same
// bytes come again, must give the full path's outcome at other x values too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/steps.h"

namespace {

// Ordinary values, the plot's edges at the first scale, magnitudes near the ends of the range
// (overflow in powers and exp), and points where functions have no value (0, 1, pi/2 rounded).
constexpr long double kXValues[] = {
    0.0L,   0.5L,     -0.5L,    1.0L,        -1.0L,
    2.0L,   -2.0L,    1e-3L,    -1e-3L,      1e-30L,
    1e300L, -1e300L,  1e4000L,  -1e4000L,    1.5707963267948966192L,
    3.0L,   -7.0L,    11357.0L, 1.0L / 3.0L, 4932.0L,
    -0.0L,  65535.0L,
};
constexpr std::size_t kXCount = sizeof kXValues / sizeof kXValues[0];

struct Outcome {
    long double value = 0;
    std::uint8_t error = 0;
    std::string thrown;
};

// The target's own engine, so that nothing of the program's instance is involved.
engine::Evaluation evaluation;

enum class Path { Public, Full };

Outcome Evaluate(Path path, const std::string& text, long double x) {
    Outcome outcome;
    evaluation.X = x;
    evaluation.Error = 0;
    try {
        outcome.value =
            path == Path::Public ? evaluation.Evaluate(text) : evaluation.EvaluateFully(text);
    } catch (const engine::FloatingPointError& e) {
        outcome.thrown = e.what();
        if (outcome.thrown.empty()) outcome.thrown = "(empty)";
    }
    outcome.error = evaluation.Error;
    return outcome;
}

bool IsUserText(const std::string& what) {
    return what == engine::kOverflowText || what == engine::kInvalidText ||
           what == engine::kZeroDivideText;
}

bool SameValue(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0 || (a != a && b != b);  // 80 significant bits; any NaN
}

bool Same(const Outcome& a, const Outcome& b) {
    return a.thrown == b.thrown && a.error == b.error &&
           (!a.thrown.empty() || SameValue(a.value, b.value));
}

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "engine_fuzz: %s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;  // callers never pass an empty text
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long double x = kXValues[data[size - 1] % kXCount];

    // The fuzzer may run one input twice in a row; another text first makes this call a first one.
    Evaluate(Path::Public, text + "+", x);
    const Outcome first = Evaluate(Path::Public, text, x);
    if (evaluation.ReplayedLastCall()) Fail("the first call with a new text replayed");
    if (!first.thrown.empty() && !IsUserText(first.thrown)) Fail("unknown floating-point text");
    if (first.error > 13) Fail("EvalError above 13");
    // Codes 1 to 10 come only from the iterations, which return 0 with them.
    if (first.error >= 1 && first.error <= 10 && first.value != 0) Fail("error code with a value");

    // The same bytes again replay the recorded sequence: at the same x and at two others it must
    // give what the full path gives, and nothing may carry over from one call to the next.
    const long double others[] = {kXValues[(data[0] + size) % kXCount],
                                  kXValues[(data[size / 2] + 7) % kXCount]};
    for (const long double at : {x, others[0], others[1]}) {
        const Outcome replayed = Evaluate(Path::Public, text, at);
        if (!evaluation.ReplayedLastCall()) Fail("a repeated text did not replay");
        if (!Same(replayed, Evaluate(Path::Full, text, at))) {
            Fail("the replay and the full path give other outcomes");
        }
        if (at == x && !Same(replayed, first)) {
            Fail("a second call with the same text and x gives another outcome");
        }
    }
    return 0;
}
