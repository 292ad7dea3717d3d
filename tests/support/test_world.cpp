/*
 * Builds one engine per test and drives it by hand: a scene is loaded or made empty, frames are
 * stepped by a constant time, and operations are sent to objects looked up by path or name. Load
 * failures are both returned and recorded as non-fatal expectations, so a test runs on unless it
 * checks the result.
 */
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/services/headless_ads.h"
#include "platform/settings/sqlite_settings.h"

namespace rm {

TestWorld::TestWorld() : TestWorld(Config{}) {}

TestWorld::TestWorld(Config c) : config_(c) {
    // The type registry is global to the process, so the static initialiser fills it once however
    // many worlds are built.
    static bool registered = [] {
        RegisterGameTypes(TypeRegistry::Global());
        return true;
    }();
    (void)registered;
    // The game manager outlives each world, so state left by an earlier test is dropped before the
    // new engine exists.
    GameManager::ResetToFirstUse();
    Engine::Options o;
    o.settings = SqliteSettings::OpenInMemory();
    o.seed = c.seed;
    o.web = WebAddresses{"https://play.google.com/store/apps/details?id=com.ridemissions.game",
                         "https://ridemissions.example/studio", "https://ridemissions.example/privacy"};
    engine_ = std::make_unique<Engine>(std::move(o));
    if (c.ads) {
        Trace* t = &engine_->trace();
        // The engine is built first so the ads can trace through it.
        engine_->SetAds(std::make_unique<HeadlessAds>(
            [t](std::string_view call) { t->Event("ad", {{"call", std::string(call)}}); }));
    }
}

TestWorld::~TestWorld() = default;

std::string TestWorld::SourcePath(const std::string& rel) {
    if (!rel.empty() && rel.front() == '/') return rel;
    return std::string(RM_SOURCE_DIR) + "/" + rel;
}

Scene& TestWorld::scene() {
    if (!engine_->scene()) engine_->scenes().NewEmptyScene("Test");
    return *engine_->scene();
}

bool TestWorld::load(const std::string& file, int index) {
    const bool ok = engine_->scenes().LoadFileNow(SourcePath(file), index);
    EXPECT_TRUE(ok) << engine_->scenes().lastError();
    return ok;
}

bool TestWorld::useScenes(const std::string& dir) {
    const std::string err = engine_->scenes().SetSceneDirectory(SourcePath(dir));
    EXPECT_EQ(err, "");
    return err.empty();
}

void TestWorld::frame(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(config_.frameTime);
}

void TestWorld::seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so float error cannot lose one: 0.1 s at 1/60 gives
    // 6, while 0.005 s gives 0.
    const int frames = static_cast<int>(s / config_.frameTime + 0.5f);
    frame(frames);
}

SceneObject* TestWorld::find(std::string_view p) { return engine_->scene() ? engine_->scene()->Lookup(p) : nullptr; }

int TestWorld::call(std::string_view obj, std::string_view op) {
    SceneObject* o = find(obj);
    // A missing object also gives 0, just like an operation nothing handled.
    return o ? o->SendMessage(op) : 0;
}

int TestWorld::call(std::string_view obj, std::string_view op, int arg) {
    SceneObject* o = find(obj);
    return o ? o->SendMessage(op, arg) : 0;
}

}  // namespace rm
