#include "app/scene_check.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/settings/sqlite_settings.h"

namespace rm {

SceneCheck CheckScenes(const std::string& dir) {
    SceneCheck check;
    // A world of its own: building a scene attaches its components, and
    // nothing of that may reach the game's store, trace or physics.
    Engine::Options eo;
    eo.settings = SqliteSettings::OpenInMemory();
    Engine engine(std::move(eo));
    const std::string bad = engine.scenes().SetSceneDirectory(dir);
    if (!bad.empty()) {
        check.problems.push_back(bad);
        return check;
    }
    const auto& names = engine.scenes().sceneNames();
    check.scenes = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        LoadError err;
        std::unique_ptr<Scene> scene = LoadSceneFile(engine, dir + "/" + names[i] + ".json", static_cast<int>(i), err);
        if (!scene) {
            check.problems.push_back(err.message());
            continue;
        }
        if (auto* p = engine.physics()) p->OnSceneUnloading(*scene);
    }
    return check;
}

}  // namespace rm
