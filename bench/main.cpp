// The benchmarks. With --table, progress goes to stderr and one table of
// every figure, its baseline and the ratio between them goes to stdout at the
// end (what scripts/bench.sh prints); otherwise Google Benchmark's own output.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the registered benchmarks and prints either the library's usual output or one aligned
// table. main takes --table out of the arguments before the library parses them, then passes a
// TableReporter to the run. ReportRuns stores a row for each run as results arrive, and Finalize
// prints the stored rows after the last one.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    // True lets the benchmarks go ahead; false would stop them before the first.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            Row row;
            row.name = r.benchmark_name();
            if (r.error_occurred) {
                // A non-empty note is what makes Finalize print the reason in place of the
                // figures.
                row.note = "skipped: " + r.error_message;
            } else {
                row.time = r.GetAdjustedRealTime();
                row.unit = benchmark::GetTimeUnitString(r.time_unit);
                row.perItem = Counter(r, "ns_per_item");
                row.baseline = Counter(r, "baseline_ns");
                row.ratio = Counter(r, "vs_baseline");
                if (row.ratio < 0) row.ratio = Counter(r, "ratio");  // the store's benchmarks name it so
                // Matches only at the start of the key: allocs_per_frame counts,
                // driver_allocs_per_frame does not. If several match, the last in key order is
                // kept.
                for (const auto& [key, c] : r.counters)
                    if (key.rfind("allocs_per_", 0) == 0) row.allocs = c.value;
            }
            std::fprintf(stderr, "  %s\n", row.name.c_str());
            rows_.push_back(row);
        }
    }

    void Finalize() override {
        std::printf("%-72s %12s %12s %12s %9s %8s\n", "benchmark", "time", "ns/item", "baseline ns", "ratio", "allocs");
        for (const Row& r : rows_) {
            if (!r.note.empty()) {
                std::printf("%-72s %s\n", r.name.c_str(), r.note.c_str());
                continue;
            }
            char time[32];
            std::snprintf(time, sizeof time, "%.1f %s", r.time, r.unit.c_str());
            std::printf("%-72s %12s %12s %12s %9s %8s\n", r.name.c_str(), time, Num(r.perItem, "%.1f").c_str(),
                        Num(r.baseline, "%.1f").c_str(), Num(r.ratio, "%.3fx").c_str(), Num(r.allocs, "%.2f").c_str());
        }
    }

private:
    struct Row {
        std::string name, unit, note;
        // -1 marks a figure the benchmark did not report; Num turns it into a dash.
        double time = 0, perItem = -1, baseline = -1, ratio = -1, allocs = -1;
    };
    static double Counter(const Run& r, const char* key) {
        auto it = r.counters.find(key);
        return it == r.counters.end() ? -1 : it->second.value;
    }
    // The format must take exactly one double: 1.25 with "%.3fx" gives "1.250x".
    static std::string Num(double v, const char* format) {
        if (v < 0) return "-";
        char buf[32];
        std::snprintf(buf, sizeof buf, format, v);
        return buf;
    }
    std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    bool table = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // Index 0 is the program's name and is kept whatever it says.
        if (i > 0 && std::strcmp(argv[i], "--table") == 0) {
            table = true;
            continue;
        }
        args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    // Removes the flags it knows and lowers n to match, so what remains after the program's name
    // is unrecognised and ends the program with 1.
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    if (table) {
        TableReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
