// The console reporter of both benchmarks, which also keeps each benchmark's time per iteration so
// that their ratios and goals can be printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // A reporter of our own does not see --benchmark_color, so colour only a terminal.
    RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None) {}

    // A benchmark registered once a round runs once a round under the same name: its times are
    // kept in the order the rounds ran.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            if (run.run_type != Run::RT_Iteration) continue;
            seconds_[run.run_name.function_name].push_back(
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration in each round; empty when the benchmark was filtered out or failed.
    std::vector<double> Rounds(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? std::vector<double>() : found->second;
    }

    // The median over the rounds; negative when the benchmark did not run.
    double Seconds(const std::string& name) const { return Median(Rounds(name)); }

    // The median over the rounds of a / b, each round's two figures taken together; negative when
    // either did not run in every round.
    double Ratio(const std::string& a, const std::string& b) const {
        return Median(RoundRatios(a, b));
    }

    // The lowest and highest round's a / b, for the spread beside a median; negative as Ratio.
    std::pair<double, double> RatioRange(const std::string& a, const std::string& b) const {
        const std::vector<double> r = RoundRatios(a, b);
        if (r.empty()) return {-1, -1};
        const auto [low, high] = std::minmax_element(r.begin(), r.end());
        return {*low, *high};
    }

    static double Median(std::vector<double> v) {
        if (v.empty()) return -1;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

  private:
    std::vector<double> RoundRatios(const std::string& a, const std::string& b) const {
        const std::vector<double> x = Rounds(a), y = Rounds(b);
        if (x.empty() || x.size() != y.size()) return {};
        std::vector<double> r;
        for (std::size_t i = 0; i < x.size(); ++i) r.push_back(y[i] > 0 ? x[i] / y[i] : -1);
        return r;
    }

    std::map<std::string, std::vector<double>> seconds_;
};
