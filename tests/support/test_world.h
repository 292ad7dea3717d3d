#pragma once
// A headless world in a few lines: in-memory settings, headless ads and
// browser, a fixed frame time, and the shared game state back at first use.
#include <memory>
#include <string>
#include <string_view>

#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

namespace rm {

class TestWorld {
public:
    struct Config {
        bool ads = true;
        float frameTime = 1.0f / 60.0f;
        std::uint64_t seed = 12345;
    };
    TestWorld();
    explicit TestWorld(Config c);
    ~TestWorld();

    Engine& engine() { return *engine_; }
    // The running scene; an empty one is made if none is loaded.
    Scene& scene();
    GameManager& game() { return GameManager::Instance(); }
    Settings& settings() { return engine_->settings(); }
    Trace& trace() { return engine_->trace(); }

    // Loads a scene file (relative to the source tree) at once; fails the test on error.
    bool load(const std::string& file, int index = 2);
    // Uses DIR (relative to the source tree) as the scene list.
    bool useScenes(const std::string& dir);

    void frame(int n = 1);
    void seconds(float s);   // frames until s seconds of game time (at scale 1) have passed

    SceneObject* find(std::string_view pathOrName);   // active or not
    SceneObject& make(std::string name, SceneObject* parent = nullptr) { return scene().CreateObject(std::move(name), parent); }
    // Sends an operation to the behaviours of an object; returns how many ran.
    int call(std::string_view obj, std::string_view op);
    int call(std::string_view obj, std::string_view op, int arg);

    float frameTime() const { return config_.frameTime; }

    static std::string SourcePath(const std::string& rel);

private:
    Config config_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rm
