#pragma once
// A figure and its baseline, timed turn about in the same loop: whatever else
// the machine is doing falls on both alike, and the ratio between them is what
// the benchmark reports ("vs_baseline", 1.0 = as fast as the baseline).
//
// Register with ->UseManualTime(): the iteration time is the measured part only.
#include <benchmark/benchmark.h>

#include <chrono>

namespace rm::bench {

class Paired {
public:
    // items: how many operations one measured call does, for the per-item figures.
    explicit Paired(benchmark::State& state, double items = 1) : state_(state), items_(items) {}
    ~Paired() {
        const double n = static_cast<double>(state_.iterations()) * items_;
        if (n <= 0) return;
        state_.counters["ns_per_item"] = measured_ / n * 1e9;
        state_.counters["baseline_ns"] = baseline_ / n * 1e9;
        state_.counters["vs_baseline"] = baseline_ > 0 ? measured_ / baseline_ : 0.0;
    }
    Paired(const Paired&) = delete;
    Paired& operator=(const Paired&) = delete;

    template <class F>
    void Measure(F&& f) {
        const double s = Time(f);
        measured_ += s;
        state_.SetIterationTime(s);
    }
    template <class F>
    void Baseline(F&& f) {
        baseline_ += Time(f);
    }

private:
    template <class F>
    static double Time(F& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(t1 - t0).count();
    }

    benchmark::State& state_;
    double items_;
    double measured_ = 0;
    double baseline_ = 0;
};

}  // namespace rm::bench
