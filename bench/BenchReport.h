#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace drillbook::bench {

// The console reporter that also keeps each benchmark's real time per iteration, in
// nanoseconds, so that main can print the ratios of one run.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so that piped output stays plain text.
    RecordingReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // Nanoseconds per iteration of the benchmark named `name` (0 when it did not run).
    double Nanoseconds(const std::string& name) const;

  private:
    std::map<std::string, double> nanoseconds_;
};

// Whether the benchmark binary runs in the quick mode (argument --quick): small inputs and a
// minimal time, to show that it works, not to judge times.
bool QuickMode(int& argc, char** argv);

// Runs the benchmarks with the reporter; false when the arguments are wrong.
bool RunBenchmarks(int argc, char** argv, bool quick, RecordingReporter& reporter);

}  // namespace drillbook::bench
