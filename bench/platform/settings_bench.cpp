// What one settings write costs the frame that makes it: the game saves
// progress mid-run (checkpoints, unlocks), so a durable write has to stay
// far below a frame's budget.
#include "platform/settings/sqlite_settings.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A real file store in a fresh temporary directory, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rm-settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        auto r = rm::SqliteSettings::Open(dir_);
        inMemory_ = r.inMemory;
        store_ = std::move(r.store);
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    rm::Settings& store() { return *store_; }
    bool onDisk() const { return !dir_.empty() && !inMemory_; }

private:
    std::string dir_;
    std::unique_ptr<rm::Settings> store_;
    bool inMemory_ = true;
};

void BM_SettingsDurableSetInt(benchmark::State& state) {
    TempStore t;
    if (!t.onDisk()) {
        state.SkipWithError("could not open a file store in a temporary directory");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        t.store().SetInt("progress.coins", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
// A durable write waits on the disk: wall time, not CPU time.
BENCHMARK(BM_SettingsDurableSetInt)->UseRealTime();

void BM_SettingsGetInt(benchmark::State& state) {
    TempStore t;
    if (!t.onDisk()) {
        state.SkipWithError("could not open a file store in a temporary directory");
        return;
    }
    // A store the size of a well-played save, so the lookup walks a real index.
    for (int i = 0; i < 500; ++i) t.store().SetInt("level." + std::to_string(i) + ".stars", i % 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store().GetInt("level.250.stars", -1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsGetInt)->UseRealTime();

}  // namespace
