// Scene loading per object, by shape of file: a flat list, a chain as deep as
// the format allows, and a chain of templates each holding the next. Each
// shape is measured at two sizes; objects a second should not fall with depth.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

std::string Flat(int n) {
    std::string s = R"({"objects":[)";
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name":"P","position":[1,2,3]})";
    return s + "]}";
}

std::string Chain(int n) {
    std::string s = R"({"objects":[)";
    for (int i = 1; i < n; ++i) s += R"({"name":"P","position":[1,2,3],"children":[)";
    s += R"({"name":"P","position":[1,2,3]})";
    for (int i = 1; i < n; ++i) s += "]}";
    return s + "]}";
}

std::string TemplateChain(int n) {
    std::string s = R"({"templates":{)";
    for (int i = 0; i < n; ++i) {
        s += "\"T" + std::to_string(i) + R"(":{"name":"P","position":[1,2,3])";
        if (i + 1 < n) s += R"(,"children":[{"template":"T)" + std::to_string(i + 1) + "\"}]";
        s += i + 1 < n ? "}," : "}";
    }
    return s + R"(},"objects":[{"template":"T0"}]})";
}

void LoadText(benchmark::State& state, const std::string& text) {
    TestWorld w;
    for (auto _ : state) {
        SceneBuild b(w.engine(), "bench.json", 0);
        LoadError err;
        if (!b.ParseText(text, err) || b.Build(1 << 30, err) != SceneBuild::Status::Done || !b.Finish(err)) {
            state.SkipWithError(err.message().c_str());
            return;
        }
        benchmark::DoNotOptimize(b.TakeScene());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SceneLoadFlat(benchmark::State& state) { LoadText(state, Flat(static_cast<int>(state.range(0)))); }
void BM_SceneLoadChain(benchmark::State& state) { LoadText(state, Chain(static_cast<int>(state.range(0)))); }
void BM_SceneLoadTemplateChain(benchmark::State& state) {
    LoadText(state, TemplateChain(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SceneLoadFlat)->Arg(32)->Arg(127);
BENCHMARK(BM_SceneLoadChain)->Arg(32)->Arg(127);
BENCHMARK(BM_SceneLoadTemplateChain)->Arg(32)->Arg(127);

}  // namespace
}  // namespace rm
