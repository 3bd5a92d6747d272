// The console reporter of both benchmarks, which also keeps each benchmark's time per iteration so
// that their ratios and goals can be printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // A reporter of our own does not see --benchmark_color, so colour only a terminal.
    RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_None) {}

    // With --benchmark_report_aggregates_only only the aggregates arrive: the median stands for
    // the runs then.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            Times& times = seconds_[run.run_name.function_name];
            const double perIteration =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                times.sum += perIteration;
                ++times.count;
            } else if (run.aggregate_name == "median") {
                times.median = perIteration;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration: the median of the repetitions where there are several, else the
    // mean; negative when the benchmark was filtered out or failed.
    double Seconds(const std::string& name) const {
        const auto found = seconds_.find(name);
        if (found == seconds_.end()) return -1;
        const Times& t = found->second;
        if (t.median >= 0) return t.median;
        return t.count > 0 ? t.sum / t.count : -1;
    }

  private:
    struct Times {
        double sum = 0;
        int count = 0;
        double median = -1;
    };
    std::map<std::string, Times> seconds_;
};
