#pragma once
// The console report, keeping each benchmark's real time by name and arguments ("BM_Name/1000")
// for the ratios a program prints at the end; with repetitions the median stands for it.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.function_name + "/" + run.run_name.args] =
                run.GetAdjustedRealTime();
        }
    }

  protected:
    // In the benchmark's own time unit; 0 for one that did not run.
    double Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> times_;
};
