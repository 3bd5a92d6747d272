// Time of a whole plot on the picture beside the 401 bare evaluations it makes, for «sin(x)», a
// 255-character text, and families of texts built to be slow, so that the slowest plot a user can
// type is known as a multiple of «sin(x)».
//
// Only QImage is used, which needs no QGuiApplication.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/processor.h"
#include "bench/recording_reporter.h"
#include "bench/texts.h"
#include "engine/engine.h"
#include "main/canvas.h"
#include "main/plot_area.h"
#include "main/plotting.h"
#include "windows/rules/state.h"

namespace {

constexpr std::size_t kMaxLength = 255;  // what the function box takes

struct Candidate {
    std::string family;
    std::string name;
    std::string text;
    int valued = 0;  // columns where the text has a value
    int thrown = 0;  // columns where the platform reported a floating-point error
};

using bench::Nest;
using bench::Repeat;
using bench::TimesAndBack;

std::vector<Candidate> MakeCandidates() {
    std::vector<Candidate> c;
    auto add = [&c](const char* family, const std::string& name, const std::string& text) {
        c.push_back({family, name, text});
    };
    add("reference", "sin(x)", "sin(x)");
    add("reference", "long255", bench::kLong255);

    add("nesting", "sin(sin(...x))", Nest("sin(", "x"));
    add("nesting", "((...x))", Nest("(", "x"));
    add("nesting", "-(-(...x))", Nest("-(", "x"));
    add("nesting", "arctg(arctg(...x))", Nest("arctg(", "x"));
    add("nesting", "ctg(ctg(...x))", Nest("ctg(", "x"));
    add("nesting", "tg(2*tg(...x))", Nest("tg(2*", "x"));

    add("operators", "x+x+...", Repeat("x", "+", "x"));
    add("operators", "x*x*...", Repeat("x", "*", "x"));
    add("operators", "x^x^...", Repeat("x", "^", "x"));
    add("operators", "1-x^2-x^2...", Repeat("1", "-", "x^2"));
    add("operators", "1.5^1.5^...", Repeat("1.5", "^", "1.5"));

    // The base is 0 or less, so these take the whole-number power by squaring.
    add("negative powers", "(x-2)^1999999999*...",
        Repeat("(x-2)^1999999999", "*", "(x-2)^1999999999"));
    add("negative powers", "(x/1e9-1)^2147483647+...",
        Repeat("(x/1e9-1)^2147483647", "+", "(x/1e9-1)^2147483647"));

    add("functions", "x+exp(x)+...", Repeat("x", "+", "exp(x)"));
    add("functions", "x+arcsin(x)+...", Repeat("x", "+", "arcsin(x)"));
    add("functions", "x+tg(x)+...", Repeat("x", "+", "tg(x)"));
    add("functions", "x+sin(9e18*x)+...", Repeat("x", "+", "sin(9e18*x)"));

    // Numbers of more than 19 digits, or with an exponent beyond the exact powers of ten, are
    // converted by the C library; its time grows with the exponent.
    add("numbers", "x+1.33...(252 digits)", Repeat("x+1.", "", "3"));
    add("numbers", "x+1.33...(21 digits)+...", Repeat("x", "+", "1." + std::string(20, '3')));
    for (const char* exponent :
         {"28", "100", "1000", "2000", "3000", "4000", "4095", "4096", "4500", "4931"}) {
        add("numbers", std::string("x*1e") + exponent + "/1e" + exponent + "*...",
            TimesAndBack(std::string("1e") + exponent));
    }
    add("numbers", "x+tg(1e4095)+...", Repeat("x", "+", "tg(1e4095)"));
    return c;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "plot_bench: %s\n", message.c_str());
    std::exit(1);
}

// The engine replays a text it evaluated the call before; a plot of a text other than the last
// one starts on the full path, and so does every timed plot here.
void EvaluateAnotherText() {
    engine::EvalError = 0;
    benchmark::DoNotOptimize(engine::EvaluateExpression("0"));
}

// The same columns and x values as PlotFunction, without the drawing.
void Evaluate401(const std::string& text) {
    EvaluateAnotherText();
    for (int k = -(plotaris::W / 2); k <= plotaris::W / 2; ++k) {
        engine::XValue = plotaris::ColumnToX(k);
        engine::EvalError = 0;
        try {
            benchmark::DoNotOptimize(engine::EvaluateExpression(text));
        } catch (const engine::FloatingPointError&) {
        }
    }
}

// A text that stops at a syntax error would time only its first column.
bool CheckCandidate(Candidate& c) {
    if (c.text.size() > kMaxLength) Fail(c.name + " is longer than " + std::to_string(kMaxLength));
    plotaris::Canvas canvas(plotaris::W, plotaris::H);
    if (plotaris::PlotFunction(canvas, c.text, plotaris::kWhite).outcome !=
        plotaris::PlotOutcome::Completed) {
        return false;
    }
    for (int k = -(plotaris::W / 2); k <= plotaris::W / 2; ++k) {
        engine::XValue = plotaris::ColumnToX(k);
        engine::EvalError = 0;
        try {
            engine::EvaluateExpression(c.text);
            if (engine::EvalError == 0) ++c.valued;
        } catch (const engine::FloatingPointError&) {
            ++c.thrown;
        }
    }
    return true;
}

void BM_Plot(benchmark::State& state, const Candidate* c) {
    plotaris::Canvas canvas(plotaris::W, plotaris::H);
    plotaris::DrawAxes(canvas, '.');
    for (auto _ : state) {
        EvaluateAnotherText();
        const plotaris::PlotResult result =
            plotaris::PlotFunction(canvas, c->text, plotaris::kWhite);
        if (result.outcome != plotaris::PlotOutcome::Completed) {
            state.SkipWithError("plot not completed");
            break;
        }
    }
    benchmark::DoNotOptimize(canvas.Image().constBits());
}

void BM_Evaluate401(benchmark::State& state, const Candidate* c) {
    for (auto _ : state) Evaluate401(c->text);
}

// Microseconds per iteration; negative when the benchmark was filtered out or failed.
double Micros(const RecordingReporter& reporter, const std::string& name) {
    const double seconds = reporter.Seconds(name);
    return seconds < 0 ? -1 : seconds * 1e6;
}

// The median of a / b over the rounds, with the lowest and highest round beside it.
void PrintRatio(const RecordingReporter& reporter, const std::string& a, const std::string& b) {
    const double ratio = reporter.Ratio(a, b);
    if (ratio > 0) {
        const auto [low, high] = reporter.RatioRange(a, b);
        char text[48];
        std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", ratio, low, high);
        std::printf(" %19s", text);
    } else {
        std::printf(" %19s", "-");
    }
}

// One goal: the measured figure beside its bound.
void PrintGoal(const char* what, double figure, const char* unit, double bound) {
    if (figure < 0) {
        std::printf("  %-58s %10s %-3s goal <= %-8g not run\n", what, "-", unit, bound);
        return;
    }
    std::printf("  %-58s %10.2f %-3s goal <= %-8g %s\n", what, figure, unit, bound,
                figure <= bound ? "met" : "NOT MET");
}

// The goals of a plot: its cost beside the plot of «sin(x)» and in time, for the worst text of
// each kind, and the share drawing adds to the bare evaluations.
void PrintGoals(const RecordingReporter& reporter, const std::vector<Candidate>& candidates) {
    const double sinPlot = Micros(reporter, "plot/sin(x)");
    const double sinEvals = Micros(reporter, "evaluate401/sin(x)");
    double worstRatio = -1, worstPlot = -1, worstOverhead = -1;
    std::string worstRatioName, worstPlotName, worstOverheadName;
    for (const Candidate& c : candidates) {
        if (c.name == "sin(x)") continue;
        const double plot = Micros(reporter, "plot/" + c.name);
        const double evals = Micros(reporter, "evaluate401/" + c.name);
        if (plot < 0) continue;
        const double ratio = reporter.Ratio("plot/" + c.name, "plot/sin(x)");
        if (sinPlot > 0 && ratio > worstRatio) {
            worstRatio = ratio;
            worstRatioName = c.name;
        }
        if (plot > worstPlot) {
            worstPlot = plot;
            worstPlotName = c.name;
        }
        const double overhead = reporter.Ratio("plot/" + c.name, "evaluate401/" + c.name);
        if (evals > 0 && overhead > worstOverhead) {
            worstOverhead = overhead;
            worstOverheadName = c.name;
        }
    }
    std::printf("\ngoals (the worst text of each):\n");
    PrintGoal(("plot / plot of sin(x): " + worstRatioName).c_str(), worstRatio, "x", 100);
    PrintGoal(("plot time: " + worstPlotName).c_str(), worstPlot / 1000, "ms", 5);
    PrintGoal(
        "plot / its 401 evaluations: sin(x)",
        sinPlot > 0 && sinEvals > 0 ? reporter.Ratio("plot/sin(x)", "evaluate401/sin(x)") : -1, "x",
        1.25);
    PrintGoal(("plot / its 401 evaluations: " + worstOverheadName).c_str(), worstOverhead, "x",
              1.05);
}

void PrintSummary(const RecordingReporter& reporter, const std::vector<Candidate>& candidates) {
    const double sinPlot = Micros(reporter, "plot/sin(x)");
    std::printf("\n%-16s %-32s %5s %12s %12s %19s %19s %7s %7s\n", "family", "text", "chars",
                "plot us", "401 evals us", "plot/evals", "plot/sin(x)", "valued", "thrown");
    const Candidate* slowest = nullptr;
    double slowestPlot = -1;
    for (const Candidate& c : candidates) {
        const double plot = Micros(reporter, "plot/" + c.name);
        const double evals = Micros(reporter, "evaluate401/" + c.name);
        if (plot < 0 && evals < 0) continue;
        std::printf("%-16s %-32s %5zu", c.family.c_str(), c.name.c_str(), c.text.size());
        for (const double t : {plot, evals}) {
            if (t >= 0) {
                std::printf(" %12.1f", t);
            } else {
                std::printf(" %12s", "-");
            }
        }
        PrintRatio(reporter, "plot/" + c.name, "evaluate401/" + c.name);
        PrintRatio(reporter, "plot/" + c.name, "plot/sin(x)");
        std::printf(" %7d %7d\n", c.valued, c.thrown);
        if (c.family != "reference" && plot > slowestPlot) {
            slowestPlot = plot;
            slowest = &c;
        }
    }
    std::printf("(valued: columns of 401 with a value; thrown: columns with a platform error)\n");
    if (slowest != nullptr && sinPlot > 0) {
        std::printf("\nslowest plot: %.2f x sin(x), %zu characters:\n%s\n",
                    reporter.Ratio("plot/" + slowest->name, "plot/sin(x)"), slowest->text.size(),
                    slowest->text.c_str());
    }
    PrintGoals(reporter, candidates);
}

}  // namespace

int main(int argc, char** argv) {
    // --rounds=N: each benchmark runs once a round, a text's plot right beside its evaluations,
    // so that both sides of a ratio meet the same moment of a shared machine. --scale=S: the zoom
    // (200, the program's first, keeps |x| <= 1; 50 reaches |x| = 4, beyond pi/4).
    int rounds = 5;
    plotaris::Scale = 200;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--scale=", 8) == 0) {
            plotaris::Scale =
                static_cast<std::uint16_t>(std::clamp(std::atoi(argv[i] + 8), 1, 65535));
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    std::vector<Candidate> candidates = MakeCandidates();
    std::vector<const Candidate*> timed;
    for (Candidate& c : candidates) {
        if (!CheckCandidate(c)) {
            if (c.family == "reference") Fail(c.name + " does not plot to the end");
            std::printf("left out, a syntax error for the engine: %s\n", c.name.c_str());
            continue;
        }
        timed.push_back(&c);
    }
    for (int round = 0; round < rounds; ++round) {
        for (const Candidate* c : timed) {
            benchmark::RegisterBenchmark(("plot/" + c->name).c_str(), BM_Plot, c)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.1);
            benchmark::RegisterBenchmark(("evaluate401/" + c->name).c_str(), BM_Evaluate401, c)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.1);
        }
    }

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    std::printf("processor: %s; Scale %d; %d rounds, medians over them\n",
                bench::Processor().c_str(), static_cast<int>(plotaris::Scale), rounds);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter, candidates);
    return 0;
}
