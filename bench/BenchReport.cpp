/*
 * The benchmark programs' main functions share these steps: take out the program's own flag, hand
 * the remaining arguments to Google Benchmark, then ask the reporter for times to build ratios
 * from. QuickMode has to come before RunBenchmarks, because the library would refuse --quick as
 * unrecognised. Nanoseconds has figures only once RunBenchmarks has returned true.
 */
#include "BenchReport.h"

#include <unistd.h>

#include <cstring>

namespace drillbook::bench {

RecordingReporter::RecordingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregate rows such as mean or median are left out, and a run with no iterations would
        // divide by zero.
        if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
            // The accumulated time is in seconds over all iterations: 0.5 s over 1,000 iterations
            // gives 500,000 ns. A name reported again overwrites its earlier figure.
            nanoseconds_[run.benchmark_name()] =
                run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RecordingReporter::Nanoseconds(const std::string& name) const {
    const auto it = nanoseconds_.find(name);
    return it == nanoseconds_.end() ? 0.0 : it->second;
}

bool QuickMode(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") != 0) continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

bool RunBenchmarks(int argc, char** argv, bool quick, RecordingReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    char minTime[] = "--benchmark_min_time=0.01";
    if (quick) args.push_back(minTime);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace drillbook::bench
