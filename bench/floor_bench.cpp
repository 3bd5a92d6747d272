// The engine's time per call beside its floor: the C library calls its rules require for the text
// (cosl, logl, expl, ..., and the number rule's conversions), written by hand as a dependent chain.
// The two sides of every ratio are timed in the same round, one right after the other, and each
// figure is the median over the rounds, with the middle half of the rounds as its spread. x runs
// over a plot's columns at the zooms 50 and 200 (|x| up to 4 and 1), where glibc's sinl and cosl
// take their slow argument reduction beyond pi/4; each text keeps only the x where it has a value.
//
//   floor_bench [--rounds N] [--full-only]
//
// --full-only prints one line a text, "full NAME NANOSECONDS" (spaces in NAME as "_"), for
// scripts that compare builds.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/processor.h"
#include "bench/texts.h"
#include "engine/c_locale_number.h"
#include "engine/engine.h"
#include "engine/steps.h"

namespace {

using Floor = std::function<long double(long double)>;

// A value that depends on `previous`, so that the calls of a floor follow one another as the
// engine's steps do, however independent they could be.
inline long double After(long double value, long double previous) {
    return value + previous * 0.0L;
}

// The power's rule: exp(b ln a) for a positive base, square and multiply for a whole exponent.
long double RulePower(long double a, long double b) {
    if (b == 0) return 1;
    if (a > 0) return expl(b * logl(a));
    auto n = static_cast<unsigned long long>(fabsl(b));
    long double r = 1;
    while (n != 0) {
        if (n & 1U) r *= a;
        n >>= 1U;
        if (n != 0) a *= a;
    }
    return b < 0 ? 1 / r : r;
}

long double Tangent(long double v) {
    long double s, c;
    sincosl(v, &s, &c);
    return s / c;
}

long double Convert(const std::string& number) {
    long double v = 0;
    engine::ConvertNumber(number, v);
    return v;
}

// How many times `piece` stands in `text`.
int Count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
    return n;
}

struct Case {
    std::string name;
    std::string text;
    Floor floor;  // empty: the text needs no call of the C library
    std::vector<long double> xs;
};

std::vector<Case> MakeCases() {
    using bench::Nest;
    using bench::Repeat;
    std::vector<Case> c;
    auto add = [&c](std::string name, std::string text, Floor floor) {
        c.push_back({std::move(name), std::move(text), std::move(floor), {}});
    };
    add("2*cos(x)^2", "2*cos(x)^2", [](long double x) { return 2 * RulePower(cosl(x), 2); });
    add("medium", "sqrt(abs(sin(x)*cos(2*x)))+ln(1+x^2)/(2+exp(-1*x))", [](long double x) {
        const long double s = sinl(x);
        const long double r = sqrtl(fabsl(s * cosl(After(2 * x, s))));
        const long double l = logl(1 + RulePower(After(x, r), 2));
        return r + l / (2 + expl(After(-x, l)));
    });
    add("long255", bench::kLong255, {});

    const std::string sinNest = Nest("sin(", "x");
    const int sinDepth = Count(sinNest, "sin(");
    add("sin(sin(...x))", sinNest, [sinDepth](long double x) {
        for (int i = 0; i < sinDepth; ++i) x = sinl(x);
        return x;
    });
    const std::string atanNest = Nest("arctg(", "x");
    const int atanDepth = Count(atanNest, "arctg(");
    add("arctg(arctg(...x))", atanNest, [atanDepth](long double x) {
        for (int i = 0; i < atanDepth; ++i) x = atanl(x);
        return x;
    });
    const std::string tgNest = Nest("tg(2*", "x");
    const int tgDepth = Count(tgNest, "tg(");
    add("tg(2*tg(...x))", tgNest, [tgDepth](long double x) {
        for (int i = 0; i < tgDepth; ++i) x = Tangent(2 * x);
        return x;
    });
    add("((...x))", Nest("(", "x"), {});
    add("x+x+...", Repeat("x", "+", "x"), {});
    add("x*x*...", Repeat("x", "*", "x"), {});
    const std::string powers = Repeat("x", "^", "x");
    const int powerCount = Count(powers, "^");
    add("x^x^...", powers, [powerCount](long double x) {
        long double v = x;
        for (int i = 0; i < powerCount; ++i) v = RulePower(v, x);
        return v;
    });
    const std::string squares = Repeat("1", "-", "x^2");
    const int squareCount = Count(squares, "^");
    add("1-x^2-x^2...", squares, [squareCount](long double x) {
        long double s = 1;
        for (int i = 0; i < squareCount; ++i) s += RulePower(After(-x, s), 2);
        return s;
    });
    const std::string exps = Repeat("x", "+", "exp(x)");
    const int expCount = Count(exps, "exp(");
    add("x+exp(x)+...", exps, [expCount](long double x) {
        long double s = x;
        for (int i = 0; i < expCount; ++i) s += expl(After(x, s));
        return s;
    });
    const std::string tgs = Repeat("x", "+", "tg(x)");
    const int tgCount = Count(tgs, "tg(");
    add("x+tg(x)+...", tgs, [tgCount](long double x) {
        long double s = x;
        for (int i = 0; i < tgCount; ++i) s += Tangent(After(x, s));
        return s;
    });
    const std::string bigSines = Repeat("x", "+", "sin(9e18*x)");
    const int bigSineCount = Count(bigSines, "sin(");
    add("x+sin(9e18*x)+...", bigSines, [bigSineCount](long double x) {
        long double s = x;
        for (int i = 0; i < bigSineCount; ++i) s += sinl(After(9e18L * x, s));
        return s;
    });

    const std::string digits252 = Repeat("x+1.", "", "3");
    const std::string number252 = digits252.substr(2);
    add("x+1.33...(252 digits)", digits252,
        [number252](long double x) { return x + Convert(number252); });
    const std::string third = "1." + std::string(20, '3');
    const std::string thirds = Repeat("x", "+", third);
    const int thirdCount = Count(thirds, third);
    add("x+1.33...(21 digits)+...", thirds, [third, thirdCount](long double x) {
        long double s = x;
        for (int i = 0; i < thirdCount; ++i) s += Convert(third) + s * 0.0L;
        return s;
    });
    const std::string times = bench::TimesAndBack("1e300");
    const int timesCount = Count(times, "1e300");
    const std::string e300 = "1e300";
    add("x*1e300/1e300*...", times, [timesCount, e300](long double x) {
        for (int i = 0; i < timesCount; ++i) {
            const long double n = Convert(e300) + x * 0.0L;
            x = i % 2 == 0 ? x * n : x / n;
        }
        return x;
    });

    // A piece repeated with the same numbers beside the piece alone.
    add("x^2", "x^2", [](long double x) { return RulePower(x, 2); });
    add("x^2 x4", "x^2+x^2+x^2+x^2", [](long double x) {
        long double s = RulePower(x, 2);
        for (int i = 0; i < 3; ++i) s += RulePower(After(x, s), 2);
        return s;
    });
    add("exp(x/3)", "exp(x/3)", [](long double x) { return expl(x / 3); });
    add("exp(x/3) x4", "exp(x/3)+exp(x/3)+exp(x/3)+exp(x/3)", [](long double x) {
        long double s = expl(x / 3);
        for (int i = 0; i < 3; ++i) s += expl(After(x, s) / 3);
        return s;
    });
    add("sin(x)", "sin(x)", [](long double x) { return sinl(x); });
    add("sin(x) x4", "sin(x)+sin(x)+sin(x)+sin(x)", [](long double x) {
        long double s = sinl(x);
        for (int i = 0; i < 3; ++i) s += sinl(After(x, s));
        return s;
    });
    return c;
}

// The x of a plot's columns at the zooms 50 and 200, where the text has a value.
void ChooseXs(Case& c) {
    engine::Evaluation e;
    for (const int scale : {50, 200}) {
        for (int k = -200; k <= 200; ++k) {
            const long double x = static_cast<long double>(k) / scale;
            e.X = x;
            e.Error = 0;
            try {
                e.EvaluateFully(c.text);
            } catch (const engine::FloatingPointError&) {
                continue;
            }
            if (e.Error == 0) c.xs.push_back(x);
        }
    }
}

enum Side { kFull, kReplay, kFloor, kSides };
const char* const kSideNames[kSides] = {"full", "replay", "floor"};

volatile long double sink;

// Nanoseconds per call of `calls` calls of one side, over the case's x values in turn.
double Time(Case& c, Side side, engine::Evaluation& e, long calls) {
    const std::size_t n = c.xs.size();
    long double keep = 0;
    std::size_t i = 0;
    if (side == kReplay) {  // recorded before the clock starts
        e.X = c.xs[0];
        e.Error = 0;
        e.Evaluate(c.text);
        e.Evaluate(c.text);
    }
    const auto start = std::chrono::steady_clock::now();
    for (long k = 0; k < calls; ++k, i = i + 1 == n ? 0 : i + 1) {
        const long double x = c.xs[i];
        if (side == kFloor) {
            keep += c.floor(x);
            continue;
        }
        e.X = x;
        e.Error = 0;
        keep += side == kFull ? e.EvaluateFully(c.text) : e.Evaluate(c.text);
    }
    const auto end = std::chrono::steady_clock::now();
    sink = keep;
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

struct Spread {
    double median, low, high;
};

Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v[(n - 1) / 4],
            v[n - 1 - (n - 1) / 4]};
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    bool fullOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--full-only") == 0) {
            fullOnly = true;
        } else {
            std::fprintf(stderr, "usage: floor_bench [--rounds N] [--full-only]\n");
            return 2;
        }
    }
    std::vector<Case> cases = MakeCases();
    for (Case& c : cases) {
        ChooseXs(c);
        if (c.xs.empty()) {
            std::fprintf(stderr, "floor_bench: %s has a value at no x\n", c.name.c_str());
            return 1;
        }
    }

    // Each side calls often enough for about two milliseconds a round.
    engine::Evaluation e;
    std::vector<std::vector<long>> calls(cases.size(), std::vector<long>(kSides, 0));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (int s = 0; s < kSides; ++s) {
            if (s == kFloor && !cases[i].floor) continue;
            if (fullOnly && s != kFull) continue;
            const double ns = Time(cases[i], Side(s), e, 200);
            calls[i][s] = std::max(200L, static_cast<long>(2e6 / std::max(ns, 1.0)));
        }
    }
    // times[case][side][round]
    std::vector<std::vector<std::vector<double>>> times(cases.size(),
                                                        std::vector<std::vector<double>>(kSides));
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            for (int s = 0; s < kSides; ++s) {
                if (calls[i][s] == 0) continue;
                times[i][s].push_back(Time(cases[i], Side(s), e, calls[i][s]));
            }
        }
    }

    if (fullOnly) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            std::string name = cases[i].name;  // one word, for the scripts
            std::replace(name.begin(), name.end(), ' ', '_');
            std::printf("full %s %.2f\n", name.c_str(), Of(times[i][kFull]).median);
        }
        return 0;
    }

    std::printf("processor: %s\n", bench::Processor().c_str());
    std::printf("%d rounds; medians, with the middle half of the rounds in brackets\n\n", rounds);
    std::printf("%-26s %5s %9s %9s %9s %22s %22s\n", "text", "x", "full ns", "replay ns",
                "floor ns", "full/floor", "replay/floor");
    auto ratios = [&](std::size_t i, int a, std::size_t j, int b) {
        std::vector<double> v;
        for (int r = 0; r < rounds; ++r) v.push_back(times[i][a][r] / times[j][b][r]);
        return Of(v);
    };
    auto printRatio = [](const Spread& s) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f (%.2f-%.2f)", s.median, s.low, s.high);
        std::printf(" %22s", buf);
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::printf("%-26s %5zu %9.1f %9.1f", c.name.c_str(), c.xs.size(),
                    Of(times[i][kFull]).median, Of(times[i][kReplay]).median);
        if (c.floor) {
            std::printf(" %9.1f", Of(times[i][kFloor]).median);
            printRatio(ratios(i, kFull, i, kFloor));
            printRatio(ratios(i, kReplay, i, kFloor));
        } else {
            std::printf(" %9s %22s %22s", "-", "(no maths call)", "");
        }
        std::printf("\n");
    }

    std::printf(
        "\nshared pieces: the replay of the piece repeated four times / of the piece once\n");
    for (const char* piece : {"x^2", "exp(x/3)", "sin(x)"}) {
        std::size_t one = 0, four = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].name == piece) one = i;
            if (cases[i].name == std::string(piece) + " x4") four = i;
        }
        std::printf("%-26s", piece);
        printRatio(ratios(four, kReplay, one, kReplay));
        std::printf("  goal <= 1.2\n");
    }
    return 0;
}
