#pragma once
// The console report that also keeps each benchmark's real time, the median when repeated, for
// the ratios a program prints at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RealTimeReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    // 0 for a benchmark that did not run.
    double Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0 : found->second;
    }

  private:
    std::map<std::string, double> times_;
};
