// Loading the gameplay scene, the largest the game has, against parsing its
// text alone into a plain JSON document, timed turn about in the same loop.
// Spread over included files, the scene's every file is parsed for the
// baseline, and the load reads the included ones from disk.
// Allocations are counted for each: the load's per iteration, and the
// parse's beside it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
    std::vector<std::string> texts{text};
    {
        SceneBuild first(w.engine(), file, 2);
        LoadError err;
        if (!first.ParseText(text, err)) {
            state.SkipWithError(err.message().c_str());
            return;
        }
        for (std::size_t i = 1; i < first.files().size(); ++i) {
            texts.emplace_back();
            if (std::string why = ReadWholeFile(first.files()[i], kMaxSceneFileBytes, texts.back()); !why.empty()) {
                state.SkipWithError(why.c_str());
                return;
            }
        }
    }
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
            for (const std::string& t : texts) doc = nlohmann::json::parse(t);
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
    state.counters["files"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_GamePlaySceneLoadAgainstParse)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rm
