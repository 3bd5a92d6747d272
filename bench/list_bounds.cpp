// Times one whole plot of the slowest families of texts stretched to a given length, so that the
// longest item a list file may hold can be chosen where no plot of it freezes the window:
//   list_bounds LENGTH...   prints, for each length, every family's plot time and the slowest.
//
// Only QImage is used, which needs no QGuiApplication.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "main/canvas.h"
#include "main/plot_area.h"
#include "main/plotting.h"
#include "windows/rules/state.h"

namespace {

std::string Repeat(std::string head, const std::string& join, const std::string& unit,
                   std::size_t length) {
    while (head.size() + join.size() + unit.size() <= length) head += join + unit;
    return head;
}

std::string Nest(const std::string& open, const std::string& inner, std::size_t length) {
    std::string opens, closes;
    while (opens.size() + open.size() + inner.size() + closes.size() + 1 <= length) {
        opens += open;
        closes += ')';
    }
    return opens + inner + closes;
}

std::string TimesAndBack(const std::string& number, std::size_t length) {
    std::string text = "x";
    for (bool times = true; text.size() + 1 + number.size() <= length; times = !times)
        text += (times ? "*" : "/") + number;
    return text;
}

// `head`, then `join` + `before` + a number + `after` as many times as `length` allows, the number
// counting up from 1, so that no two pieces are alike and none is computed once for all.
std::string Counting(std::string head, const std::string& join, const std::string& before,
                     const std::string& after, std::size_t length) {
    for (unsigned i = 1;; ++i) {
        const std::string piece = join + before + std::to_string(i) + after;
        if (head.size() + piece.size() > length) return head;
        head += piece;
    }
}

struct Family {
    const char* name;
    std::string text;
};

std::vector<Family> Families(std::size_t n) {
    return {
        {"x+x+...", Repeat("x", "+", "x", n)},
        {"x*x*...", Repeat("x", "*", "x", n)},
        {"1-x^2-x^2...", Repeat("1", "-", "x^2", n)},
        {"x^x^...", Repeat("x", "^", "x", n)},
        {"sin(sin(...x))", Nest("sin(", "x", n)},
        {"((...x))", Nest("(", "x", n)},
        {"-(-(...x))", Nest("-(", "x", n)},
        {"arctg(arctg(...x))", Nest("arctg(", "x", n)},
        {"tg(tg(...x))", Nest("tg(", "x", n)},
        {"tg(2*tg(...x))", Nest("tg(2*", "x", n)},
        {"ctg(ctg(...x))", Nest("ctg(", "x", n)},
        {"tg(9e18*tg(...x))", Nest("tg(9e18*", "x", n)},
        {"cos(9e18*cos(...x))", Nest("cos(9e18*", "x", n)},
        {"arcsin(arcsin(...x))", Nest("arcsin(", "x", n)},
        {"x+exp(arcsin(x/1))+exp(arcsin(x/2))+...", Counting("x", "+", "exp(arcsin(x/", "))", n)},
        {"x+tg(x*1)+tg(x*2)+...", Counting("x", "+", "tg(x*", ")", n)},
        {"x+tg(9e18*x+1)+tg(9e18*x+2)+...", Counting("x", "+", "tg(9e18*x+", ")", n)},
        {"x+arcsin(x/1)+arcsin(x/2)+...", Counting("x", "+", "arcsin(x/", ")", n)},
        {"x+x*1+x*2+...", Counting("x", "+", "x*", "", n)},
        {"x+tg(x)+...", Repeat("x", "+", "tg(x)", n)},
        {"x+exp(x)+...", Repeat("x", "+", "exp(x)", n)},
        {"x+1.33...(one long number)", Repeat("x+1.", "", "3", n)},
        {"x+1.33...(21 digits)+...", Repeat("x", "+", "1." + std::string(20, '3'), n)},
        {"x*1e4095/1e4095*...", TimesAndBack("1e4095", n)},
        {"x*1e4000/1e4000*...", TimesAndBack("1e4000", n)},
        {"x*1.234...(21 digits)e4000/...", TimesAndBack("1.23456789012345678901e4000", n)},
        {"x*0.000...1e4095 (many zeros)", TimesAndBack("0.00000000000000000001e4095", n)},
        {"x+tg(1e4095)+...", Repeat("x", "+", "tg(1e4095)", n)},
        {"(x/1e9-1)^2147483647+...",
         Repeat("(x/1e9-1)^2147483647", "+", "(x/1e9-1)^2147483647", n)},
    };
}

double PlotSeconds(const std::string& text, bool* completed) {
    plotaris::Canvas canvas(plotaris::W, plotaris::H);
    const auto start = std::chrono::steady_clock::now();
    const plotaris::PlotResult r = plotaris::PlotFunction(canvas, text, plotaris::kWhite);
    const auto end = std::chrono::steady_clock::now();
    *completed = r.outcome == plotaris::PlotOutcome::Completed;
    return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    plotaris::Scale = 200;
    for (int i = 1; i < argc; ++i) {
        const std::size_t n = std::strtoul(argv[i], nullptr, 10);
        double worst = 0;
        std::string worstName;
        for (const Family& f : Families(n)) {
            bool completed = false;
            // The best of three, so that a busy moment of the machine does not count.
            double best = 1e9;
            for (int r = 0; r < 3; ++r) best = std::min(best, PlotSeconds(f.text, &completed));
            std::printf("%6zu %-40s %5zu chars %8.3f s%s\n", n, f.name, f.text.size(), best,
                        completed ? "" : " (stopped early: syntax error)");
            if (completed && best > worst) {
                worst = best;
                worstName = f.name;
            }
        }
        std::printf("%6zu slowest: %s %.3f s\n", n, worstName.c_str(), worst);
    }
    return 0;
}
