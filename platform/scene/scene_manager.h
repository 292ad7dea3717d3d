#pragma once
// The scene list and scene loading: by index or by name, at once (taking
// effect at the start of the next frame) or in the background, spread over
// frames with progress from 0 to 1 and a done flag.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_loader.h"

namespace rm {

class Engine;
class Scene;

// A background load, as the game sees it.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Reads DIR/scenes.json, the scene names in index order. Empty on success.
    std::string SetSceneDirectory(const std::string& dir);
    const std::string& sceneDirectory() const { return dir_; }
    const std::vector<std::string>& sceneNames() const { return names_; }
    int IndexOf(std::string_view name) const;

    // The load takes effect at the start of the next frame; the old scene goes whole.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    // Loads a scene file that is not in the list (tests, tools).
    void LoadSceneFile(const std::string& path, int index = -1);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);

    // Frame step: builds a pending or background load and swaps it in.
    void ApplyPending();
    // Builds and swaps a load right now (the runner and tests, between frames).
    bool LoadNow(int index);
    bool LoadFileNow(const std::string& path, int index = -1);

    Scene* active() const { return active_.get(); }
    // Replaces the running scene with an empty one (tests and tools).
    Scene& NewEmptyScene(std::string name);
    // The last load error (file, JSON pointer and what was expected), or empty.
    const std::string& lastError() const { return lastError_; }
    bool loadPending() const { return pending_ != nullptr; }
    // The files the running scene was read from, its top file first (none
    // for a scene made in code), and a count that grows with every scene
    // swapped in, so a watcher can tell a new scene from the old.
    const std::vector<std::string>& activeFiles() const { return activeFiles_; }
    std::uint64_t swaps() const { return swaps_; }

    // Objects a background load builds each frame.
    void SetObjectsPerFrame(int n) { objectsPerFrame_ = n > 0 ? n : 1; }

private:
    struct Pending;
    std::string PathOf(int index) const;
    void Swap(std::unique_ptr<Scene> next);
    bool Fail(Pending& p, std::string error);

    Engine& engine_;
    std::string dir_;
    std::vector<std::string> names_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Pending> pending_;
    std::string lastError_;
    std::vector<std::string> activeFiles_;
    std::uint64_t swaps_ = 0;
    // About 0.3 ms of building a frame: the gameplay scene, over two thousand
    // objects, comes in under a third of a second while the bar fills.
    int objectsPerFrame_ = 128;
};

}  // namespace rm
