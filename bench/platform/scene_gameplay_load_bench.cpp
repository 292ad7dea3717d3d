// Loading the gameplay scene, the largest the game has, against parsing its
// text alone into a plain JSON document, timed turn about in the same loop.
// Allocations are counted for each: the load's per iteration, and the
// parse's beside it.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/support/paired.h"
#include "platform/core/file_reader.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

void BM_GamePlaySceneLoadAgainstParse(benchmark::State& state) {
    const std::string file = TestWorld::SourcePath("assets/scenes/GamePlay.json");
    std::string text;
    if (std::string why = ReadWholeFile(file, kMaxSceneFileBytes, text); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    TestWorld w;
    bench::Paired paired(state);
    std::size_t loadAllocs = 0, parseAllocs = 0;
    bool loadFirst = true;
    std::string failed;
    auto load = [&] {
        std::unique_ptr<Scene> scene;
        paired.Measure([&] {
            test::CountAllocations count;
            SceneBuild b(w.engine(), file, 2);
            LoadError err;
            if (!b.ParseText(text, err) || b.Build(1 << 30, err) != SceneBuild::Status::Done || !b.Finish(err)) {
                failed = err.message();
                return;
            }
            scene = b.TakeScene();
            loadAllocs += count.count();
        });
    };
    auto parse = [&] {
        nlohmann::json doc;
        paired.Baseline([&] {
            test::CountAllocations count;
            doc = nlohmann::json::parse(text);
            parseAllocs += count.count();
        });
    };
    for (auto _ : state) {
        if (loadFirst) {
            load();
            parse();
        } else {
            parse();
            load();
        }
        loadFirst = !loadFirst;
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_load"] = static_cast<double>(loadAllocs) / n;
    state.counters["parse_allocs"] = static_cast<double>(parseAllocs) / n;
}
BENCHMARK(BM_GamePlaySceneLoadAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rm
