// Time per call of EvaluateExpression beside fparser and muparser, which parse the same function
// anew on each call; their evaluate-only time after one parse is for reference. Our engine replays
// a repeated text's recorded operations, so its full path (every call reading the text anew) is
// timed on its own too, and a plot's 401 evaluations beside fparser's 401 parse+evaluate calls.

#include <benchmark/benchmark.h>
#include <muParser.h>
#include <fparser.hh>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench/processor.h"
#include "bench/recording_reporter.h"
#include "bench/texts.h"
#include "engine/engine.h"
#include "engine/steps.h"

namespace {

struct Case {
    std::string name;
    std::string ours;
    std::string fparser;
    std::string muparser;
    std::vector<double> xs;  // where the text has a value for our engine
};

// Peer texts are translated name by name, so ours avoid the constructs where our rules differ from
// the usual ones: no power right after a minus or a minus before a raised function, no chained "^",
// and no "sqr", "ctg" or "arcctg", which the peers lack.
const char* const kShort = "2*cos(x)^2";
const char* const kMedium = "sqrt(abs(sin(x)*cos(2*x)))+ln(1+x^2)/(2+exp(-1*x))";
const char* const kLong = bench::kLong255;

// x runs over a plot's columns at the zooms 50 and 200 (|x| up to 4 and 1, where glibc's sinl and
// cosl take their slow reduction beyond pi/4), keeping the x where our engine gives a value; the
// peers must agree there, which is checked at start-up.
std::vector<double> PlotXs() {
    std::vector<double> xs;
    for (const int scale : {50, 200}) {
        for (int k = -200; k <= 200; ++k) xs.push_back(static_cast<double>(k) / scale);
    }
    return xs;
}

// The next x of a case's list, round and round.
struct XCycle {
    const std::vector<double>& xs;
    std::size_t i = 0;
    double Next() {
        const double x = xs[i];
        i = i + 1 == xs.size() ? 0 : i + 1;
        return x;
    }
};

std::string Translate(const std::string& text, const std::map<std::string, std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        const std::string word = text.substr(i, end - i);
        const auto found = names.find(word);
        out += found == names.end() ? word : found->second;
        i = end;
    }
    return out;
}

std::vector<Case> MakeCases() {
    const std::map<std::string, std::string> fparser_names = {
        {"tg", "tan"}, {"ln", "log"}, {"arctg", "atan"}, {"arcsin", "asin"}, {"arccos", "acos"}};
    const std::map<std::string, std::string> muparser_names = {
        {"tg", "tan"}, {"arctg", "atan"}, {"arcsin", "asin"}, {"arccos", "acos"}, {"pi", "_pi"}};
    // The families of the plot benchmark that the peers read as we do. Left out: chained "^" and
    // a power after a minus (our rules differ), powers of negative bases near 2^31 and exponents
    // beyond the double range (the peers overflow), sin(9e18*x) (double loses the argument).
    const std::string oneThird = "1." + std::string(20, '3');
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"short", kShort},
        {"medium", kMedium},
        {"long255", kLong},
        {"sin(sin(...x))", bench::Nest("sin(", "x")},
        {"((...x))", bench::Nest("(", "x")},
        {"-(-(...x))", bench::Nest("-(", "x")},
        {"arctg(arctg(...x))", bench::Nest("arctg(", "x")},
        {"x+x+...", bench::Repeat("x", "+", "x")},
        {"x*x*...", bench::Repeat("x", "*", "x")},
        {"x+exp(x)+...", bench::Repeat("x", "+", "exp(x)")},
        {"x+arcsin(x)+...", bench::Repeat("x", "+", "arcsin(x)")},
        {"x+tg(x)+...", bench::Repeat("x", "+", "tg(x)")},
        {"x+1.33...(252 digits)", bench::Repeat("x+1.", "", "3")},
        {"x+1.33...(21 digits)+...", bench::Repeat("x", "+", oneThird)},
        {"x*1e28/1e28*...", bench::TimesAndBack("1e28")},
        {"x*1e300/1e300*...", bench::TimesAndBack("1e300")},
        // The cost's growth with the length.
        {"x+x+...(10000)", bench::Repeat("x", "+", "x", 10000)},
    };
    std::vector<Case> cases;
    for (const auto& [name, text] : texts) {
        cases.push_back(
            {name, text, Translate(text, fparser_names), Translate(text, muparser_names), {}});
    }
    return cases;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "engine_bench: %s\n", message.c_str());
    std::exit(1);
}

void SetUpFparser(FunctionParser& parser) {
    parser.AddConstant("pi", std::numbers::pi);
}

bool ParseFparser(FunctionParser& parser, const std::string& text) {
    return parser.Parse(text, "x") < 0;
}

// The benchmark's own engine.
engine::Evaluation ourEngine;

long double Ours(const std::string& text, double x) {
    ourEngine.X = x;
    ourEngine.Error = 0;
    return ourEngine.Evaluate(text);
}

// All three must agree on every x the runs use, or the comparison means nothing.
void CheckAgreement(std::vector<Case>& cases) {
    for (Case& c : cases) {
        FunctionParser fp;
        SetUpFparser(fp);
        if (!ParseFparser(fp, c.fparser)) {
            Fail(std::string("fparser rejects ") + c.fparser + ": " + fp.ErrorMsg());
        }
        double mx = 0;
        mu::Parser mp;
        mp.DefineVar("x", &mx);
        try {
            mp.SetExpr(c.muparser);
        } catch (const mu::Parser::exception_type& e) {
            Fail("muparser rejects " + c.muparser + ": " + e.GetMsg());
        }
        for (const double x : PlotXs()) {
            long double ours = 0;
            try {
                ours = Ours(c.ours, x);
            } catch (const engine::FloatingPointError&) {
                continue;
            }
            if (ourEngine.Error != 0) continue;
            c.xs.push_back(x);
            const double f = fp.Eval(&x);
            if (fp.EvalError() != 0)
                Fail(c.name + ": fparser cannot evaluate at " + std::to_string(x));
            mx = x;
            double m = 0;
            try {
                m = mp.Eval();
            } catch (const mu::Parser::exception_type& e) {
                Fail(c.name + ": muparser cannot evaluate: " + e.GetMsg());
            }
            const long double scale = std::fabs(ours) > 1 ? std::fabs(ours) : 1.0L;
            if (std::fabs(ours - f) > 1e-9L * scale || std::fabs(ours - m) > 1e-9L * scale) {
                char line[256];
                std::snprintf(line, sizeof line,
                              "%s at x = %.6g: ours %.17Lg, fparser %.17g, "
                              "muparser %.17g",
                              c.name.c_str(), x, ours, f, m);
                Fail(line);
            }
        }
        if (c.xs.empty()) Fail(c.name + " has a value at no x");
    }
}

void BM_Ours(benchmark::State& state, const Case* c) {
    XCycle xs{c->xs};
    Ours(c->ours, xs.Next());  // recorded here, so that every timed call replays
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ours(c->ours, xs.Next()));
    }
    if (ourEngine.Error != 0) state.SkipWithError("EvalError set");
}

void BM_OursFull(benchmark::State& state, const Case* c) {
    XCycle xs{c->xs};
    for (auto _ : state) {
        ourEngine.X = xs.Next();
        ourEngine.Error = 0;
        benchmark::DoNotOptimize(ourEngine.EvaluateFully(c->ours));
    }
    if (ourEngine.Error != 0) state.SkipWithError("EvalError set");
}

// A plot's columns at the starting zoom: x = k / 200 for k = -200 ... 200, as the plot computes it.
constexpr int kHalfWidth = 200;
long double PlotX(int k) {
    return static_cast<long double>(k) / static_cast<std::uint16_t>(kHalfWidth);
}

// A plot's 401 calls, starting from another text as a plot of a new text does: the first call
// takes the full path, the second records, the rest replay. A code or an error at some column
// ends that call, as in the plot.
void BM_OursPlot(benchmark::State& state, const Case* c) {
    for (auto _ : state) {
        ourEngine.Error = 0;
        benchmark::DoNotOptimize(ourEngine.Evaluate("0"));
        for (int k = -kHalfWidth; k <= kHalfWidth; ++k) {
            ourEngine.X = PlotX(k);
            ourEngine.Error = 0;
            try {
                benchmark::DoNotOptimize(ourEngine.Evaluate(c->ours));
            } catch (const engine::FloatingPointError&) {
            }
        }
    }
}

void BM_FparserPlot(benchmark::State& state, const Case* c) {
    FunctionParser fp;
    SetUpFparser(fp);
    for (auto _ : state) {
        for (int k = -kHalfWidth; k <= kHalfWidth; ++k) {
            if (!ParseFparser(fp, c->fparser)) {
                state.SkipWithError("fparser parse failed");
                return;
            }
            const double x = static_cast<double>(PlotX(k));
            benchmark::DoNotOptimize(fp.Eval(&x));
        }
    }
}

void BM_FparserParseEval(benchmark::State& state, const Case* c) {
    FunctionParser fp;
    SetUpFparser(fp);
    XCycle xs{c->xs};
    for (auto _ : state) {
        if (!ParseFparser(fp, c->fparser)) {
            state.SkipWithError("fparser parse failed");
            break;
        }
        const double x = xs.Next();
        benchmark::DoNotOptimize(fp.Eval(&x));
    }
}

void BM_FparserEval(benchmark::State& state, const Case* c) {
    FunctionParser fp;
    SetUpFparser(fp);
    if (!ParseFparser(fp, c->fparser)) state.SkipWithError("fparser parse failed");
    XCycle xs{c->xs};
    for (auto _ : state) {
        const double x = xs.Next();
        benchmark::DoNotOptimize(fp.Eval(&x));
    }
}

void BM_MuparserParseEval(benchmark::State& state, const Case* c) {
    double x = 0;
    mu::Parser mp;
    mp.DefineVar("x", &x);
    XCycle xs{c->xs};
    for (auto _ : state) {
        x = xs.Next();
        mp.SetExpr(c->muparser);
        benchmark::DoNotOptimize(mp.Eval());
    }
}

void BM_MuparserEval(benchmark::State& state, const Case* c) {
    double x = 0;
    mu::Parser mp;
    mp.DefineVar("x", &x);
    mp.SetExpr(c->muparser);
    mp.Eval();  // the first call builds muparser's byte code
    XCycle xs{c->xs};
    for (auto _ : state) {
        x = xs.Next();
        benchmark::DoNotOptimize(mp.Eval());
    }
}

// Nanoseconds per iteration; negative when the benchmark was filtered out or failed.
double NanosPerCall(const RecordingReporter& reporter, const std::string& name) {
    const double seconds = reporter.Seconds(name);
    return seconds < 0 ? -1 : seconds * 1e9;
}

void PrintSummary(const RecordingReporter& reporter, const std::vector<Case>& cases) {
    std::printf("\n%-26s %12s %12s %12s %12s %12s %12s %10s %10s %10s\n", "text", "ours ns",
                "full ns", "fp p+e ns", "mu p+e ns", "fp eval ns", "mu eval ns", "ours/fp",
                "full/fp", "full/mu");
    for (const Case& c : cases) {
        const std::string suffix = std::string("/") + c.name;
        const double ours = NanosPerCall(reporter, "ours" + suffix);
        const double fp = NanosPerCall(reporter, "fparser_parse_eval" + suffix);
        const double mu = NanosPerCall(reporter, "muparser_parse_eval" + suffix);
        const double fp_eval = NanosPerCall(reporter, "fparser_eval_only" + suffix);
        const double mu_eval = NanosPerCall(reporter, "muparser_eval_only" + suffix);
        const double full = NanosPerCall(reporter, "ours_full" + suffix);
        if (ours < 0 && full < 0) continue;
        std::printf("%-26s", c.name.c_str());
        for (const double time : {ours, full, fp, mu, fp_eval, mu_eval}) {
            if (time >= 0) {
                std::printf(" %12.1f", time);
            } else {
                std::printf(" %12s", "-");
            }
        }
        for (const auto& [numerator, peer] : {std::pair{"ours", "fparser_parse_eval"},
                                              {"ours_full", "fparser_parse_eval"},
                                              {"ours_full", "muparser_parse_eval"}}) {
            const double ratio = reporter.Ratio(numerator + suffix, peer + suffix);
            if (ratio >= 0) {
                std::printf(" %10.2f", ratio);
            } else {
                std::printf(" %10s", "-");
            }
        }
        std::printf("\n");
    }
    std::printf(
        "(ours: a call with the text of the call before, which replays; full: the full path,"
        " reading the text anew;\n p+e: parse and evaluate on every call; -: not run)\n");

    std::printf("\n%-26s %14s %14s %10s\n", "a plot's 401 calls", "ours us", "fp p+e us",
                "ours/fp");
    for (const Case& c : cases) {
        const double ours = NanosPerCall(reporter, "ours_plot401/" + c.name);
        const double fp = NanosPerCall(reporter, "fparser_plot401/" + c.name);
        if (ours < 0) continue;
        std::printf("%-26s %14.1f", c.name.c_str(), ours / 1000);
        if (fp > 0) {
            std::printf(" %14.1f %10.2f\n", fp / 1000,
                        reporter.Ratio("ours_plot401/" + c.name, "fparser_plot401/" + c.name));
        } else {
            std::printf(" %14s %10s\n", "-", "-");
        }
    }

    std::printf("\ngoals (median over the rounds, lowest and highest round):\n");
    // The median over the rounds, with the lowest and highest round beside it.
    auto goal = [&reporter](const std::string& what, const std::string& a, const std::string& b,
                            double bound) {
        const double figure = reporter.Ratio(a, b);
        if (figure < 0) {
            std::printf("  %-66s %8s  %13s  goal <= %-5g not run\n", what.c_str(), "-", "", bound);
            return;
        }
        const auto [low, high] = reporter.RatioRange(a, b);
        char spread[32];
        std::snprintf(spread, sizeof spread, "(%.2f-%.2f)", low, high);
        std::printf("  %-66s %8.2f  %13s  goal <= %-5g %s\n", what.c_str(), figure, spread, bound,
                    figure <= bound ? "met" : "NOT MET");
    };
    for (const Case& c : cases) {
        if (c.name == "x+x+...(10000)") continue;
        // The C library's extended maths alone is about 1.2 times fparser's call on the short text.
        goal("full path / fparser p+e, " + c.name, "ours_full/" + c.name,
             "fparser_parse_eval/" + c.name, c.name == "short" ? 1.5 : 1.0);
    }
    goal("full path, x+x+... of 10000 characters / of 255", "ours_full/x+x+...(10000)",
         "ours_full/x+x+...", 60);
    for (const Case& c : cases) {
        goal("plot's 401 calls / fparser's 401 p+e, " + c.name, "ours_plot401/" + c.name,
             "fparser_plot401/" + c.name, 0.5);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --rounds=N: each benchmark runs once a round, all of a text's benchmarks one after another,
    // so that the two sides of every ratio meet the same moment of a shared machine.
    int rounds = 5;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    std::vector<Case> cases = MakeCases();
    CheckAgreement(cases);

    using Benchmark = void (*)(benchmark::State&, const Case*);
    const std::pair<const char*, Benchmark> sides[] = {
        {"ours", BM_Ours},
        {"ours_full", BM_OursFull},
        {"fparser_parse_eval", BM_FparserParseEval},
        {"muparser_parse_eval", BM_MuparserParseEval},
        {"fparser_eval_only", BM_FparserEval},
        {"muparser_eval_only", BM_MuparserEval},
        {"ours_plot401", BM_OursPlot},
        {"fparser_plot401", BM_FparserPlot},
    };
    for (int round = 0; round < rounds; ++round) {
        for (const Case& c : cases) {
            for (const auto& [side, function] : sides) {
                benchmark::RegisterBenchmark((std::string(side) + "/" + c.name).c_str(), function,
                                             &c)
                    ->MinTime(0.1);
            }
        }
    }

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    std::printf("processor: %s; %d rounds, medians over them\n", bench::Processor().c_str(),
                rounds);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter, cases);
    return 0;
}
