// Any bytes as a scene file: read, checked, built and thrown away. A problem
// must come back as a load error, never as a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/register.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/settings/sqlite_settings.h"

namespace {

// Large enough for every scene the game ships, small enough that a file whose
// templates multiply into the scene limit does not slow the fuzzer to a crawl.
constexpr std::uint64_t kMaxFuzzObjects = 20000;

rm::Engine& FuzzEngine() {
    static std::unique_ptr<rm::Engine> engine = [] {
        rm::RegisterGameTypes(rm::TypeRegistry::Global());
        rm::Engine::Options o;
        o.settings = rm::SqliteSettings::OpenInMemory();
        return std::make_unique<rm::Engine>(std::move(o));
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rm::Engine& engine = FuzzEngine();
    rm::SceneBuild build(engine, "fuzz.json", 0);
    rm::LoadError err;
    if (!build.ParseText(std::string(reinterpret_cast<const char*>(data), size), err)) return 0;
    if (build.totalObjects() > kMaxFuzzObjects) return 0;
    rm::SceneBuild::Status st;
    while ((st = build.Build(1 << 20, err)) == rm::SceneBuild::Status::More) {
    }
    if (st == rm::SceneBuild::Status::Done && build.Finish(err)) build.TakeScene();
    return 0;
}
