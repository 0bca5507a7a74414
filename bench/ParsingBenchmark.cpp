// ParseRules on a generated Rules script against merely reading the script's lines into
// strings, and the peak memory of parsing against the script's size. The memory is measured
// in a fresh process of this program (--measure-memory FILE), from its ru_maxrss.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "BenchReport.h"
#include "content/RulesParser.h"
#include "fakes/FakeToolManager.h"

namespace drillbook::bench {
namespace {

// Questions of ten answers, each with its audio and speech string, ten questions a set: 32
// lines a question keep the 16-bit question counter below its limit at a million lines.
void WriteScript(const std::string& path, long lines) {
    // Each question takes 2 + 10 x 3 = 32 lines, and each tenth one adds a set line, so ten
    // questions take 321. A million lines hold 31,152 questions, and 19 padding lines fill the
    // rest, so that the file has exactly the length asked for.
    std::ofstream out(path);
    long written = 0;
    auto line = [&](const std::string& text) {
        out << text << '\n';
        ++written;
    };
    line("totalset 5");
    for (long q = 0; written + 32 <= lines; ++q) {
        if (q % 10 == 0) line("set " + std::to_string(q / 10 + 1));
        line("question Where is the station number " + std::to_string(q) + "?");
        line("audio q" + std::to_string(q) + ".wav");
        for (int a = 0; a < 10; ++a) {
            const std::string id = std::to_string(q) + "a" + std::to_string(a);
            line("answer Answer number " + id);
            line("audio " + id + ".wav");
            line("srstring answer number " + std::to_string(a));
        }
    }
    while (written < lines) line("comment padding line");
}

// Each line is moved into the collection, not copied. The moved-from string can be reused because
// getline empties it before filling it.
RulesCollection ReadLines(const std::string& path) {
    RulesCollection rules;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) rules.push_back(std::move(text));
    return rules;
}

// The script's path, which main must set before the benchmarks run, as they receive nothing but
// their state.
std::string gScript;

// Each iteration opens the file anew and also frees the lines it read, so both count towards the
// time.
void BM_ReadLines(benchmark::State& state) {
    for (auto _ : state) {
        RulesCollection rules = ReadLines(gScript);
        benchmark::DoNotOptimize(rules.data());
    }
}

// The lines are read once, outside the loop, so the ratio in main sets parsing alone against
// reading alone. Module, log and manager are new in each iteration, so that no parse starts with
// the questions or errors of the one before.
void BM_ParseRules(benchmark::State& state) {
    const RulesCollection rules = ReadLines(gScript);
    for (auto _ : state) {
        modDrillbook module;
        fakes::CallLog log;
        fakes::FakeToolManager manager(log);
        benchmark::DoNotOptimize(ParseRules(rules, module, manager, nullptr));
        if (!manager.errors.empty()) state.SkipWithError("the generated script has notices");
    }
}

BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRules)->Unit(benchmark::kMillisecond);

// The kernel's high-water mark for this process, in KiB on Linux. It never falls, even when memory
// is freed.
long MaxRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// In the measuring process: peak memory before reading, after reading and after parsing.
int MeasureMemory(const std::string& path) {
    // Because the peak only rises, each difference belongs to the step between two readings. The
    // lines stay alive during parsing, so the last rise comes on top of them. Peaks of 10000,
    // 60000 and 150000 mean 50000 KiB for reading and 90000 KiB for parsing.
    const long start = MaxRssKiB();
    const RulesCollection rules = ReadLines(path);
    const long read = MaxRssKiB();
    modDrillbook module;
    fakes::CallLog log;
    fakes::FakeToolManager manager(log);
    ParseRules(rules, module, manager, nullptr);
    std::cout << start << ' ' << read << ' ' << MaxRssKiB() << '\n';
    return 0;
}

struct Memory {
    long start = 0, read = 0, parsed = 0;
};

Memory MeasureInFreshProcess(const std::string& path) {
    // The link names the running binary however it was started. The quotes in the command keep a
    // path with spaces in one piece.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --measure-memory '" + path + "'";
    Memory memory;
    if (FILE* child = popen(command.c_str(), "r")) {
        // The order must match what MeasureMemory prints. Unless all three numbers arrive, the
        // whole result goes back to zeros, so no half-read set is used.
        if (std::fscanf(child, "%ld %ld %ld", &memory.start, &memory.read, &memory.parsed) != 3) {
            memory = {};
        }
        // Waits for the child to end, so main deletes the script only after the child is done with
        // it.
        pclose(child);
    }
    return memory;
}

}  // namespace
}  // namespace drillbook::bench

int main(int argc, char** argv) {
    using namespace drillbook::bench;
    // Comes first, so that the child neither writes a script nor runs benchmarks, which would
    // raise its peak before the first reading.
    if (argc == 3 && std::string(argv[1]) == "--measure-memory") return MeasureMemory(argv[2]);

    const bool quick = QuickMode(argc, argv);
    const long lines = quick ? 10'000 : 1'000'000;
    // The process id keeps two runs at the same time from sharing a script.
    gScript = (std::filesystem::temp_directory_path() /
               ("drillbook-bench-rules-" + std::to_string(getpid()) + ".txt"))
                  .string();
    WriteScript(gScript, lines);
    const double fileMiB = static_cast<double>(std::filesystem::file_size(gScript)) / 1048576.0;

    RecordingReporter reporter;
    const bool ran = RunBenchmarks(argc, argv, quick, reporter);
    // The child reads the script, so this must come before the removal. The check of `ran` waits
    // until after it, so that wrong arguments leave no file behind.
    const Memory memory = MeasureInFreshProcess(gScript);
    std::filesystem::remove(gScript);
    if (!ran) return 1;

    const double read = reporter.Nanoseconds("BM_ReadLines") / 1e6;
    const double parse = reporter.Nanoseconds("BM_ParseRules") / 1e6;
    const double readMiB = static_cast<double>(memory.read - memory.start) / 1024.0;
    const double parseMiB = static_cast<double>(memory.parsed - memory.read) / 1024.0;
    std::printf(
        "Parsing (%ld lines, %.1f MiB): ParseRules %.1f ms / read %.1f ms = %.2fx (goal <= 2x); "
        "parse peak memory %.1f MiB = %.2fx file (goal <= 3x); lines in memory %.1f MiB = %.2fx "
        "file\n",
        lines, fileMiB, parse, read, read > 0 ? parse / read : 0.0, parseMiB, parseMiB / fileMiB,
        readMiB, readMiB / fileMiB);
    return 0;
}
