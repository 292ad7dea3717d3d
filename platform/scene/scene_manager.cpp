/*
 * Keeps one active scene and at most one requested load that will replace it. Names from
 * scenes.json map to indices and paths. A request only fills pending_; ApplyPending later parses,
 * builds, finishes and swaps, in one call for a plain load or over several for a background one.
 * The running scene stays active until the new one is complete, so a failed load leaves it in
 * place. SetSceneDirectory must succeed before loads by index or name can find anything, while
 * loads by path don't need the list.
 */
#include "platform/scene/scene_manager.h"

#include <cmath>
#include <algorithm>
#include <iostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/printable.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

namespace rm {

struct SceneManager::Pending {
    int index = -1;
    std::string file;
    // Null until the first ApplyPending, which creates it and parses; later calls go on with the
    // same build.
    std::unique_ptr<SceneBuild> build;
    std::shared_ptr<SceneLoadOperation> op;  // set for background loads
    bool parsed = false;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

// Scheduled work is cleared and physics is told while the scene still exists, since active_ is
// only destroyed after this body.
SceneManager::~SceneManager() {
    if (active_) {
        engine_.scheduler().Clear();
        if (auto* p = engine_.physics()) p->OnSceneUnloading(*active_);
    }
}

namespace {

// A scene name is a path under the scenes folder ("GamePlay", "levels/Bay");
// one that could reach outside it is refused.
bool StaysInFolder(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Uses <= so that a trailing slash yields a last empty part and is refused. For "levels/Bay"
    // the parts are 0 to 6 and 7 to 10, then start is 11, past the size of 10, and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string SceneManager::SetSceneDirectory(const std::string& dir) {
    dir_ = dir;
    // Cleared before reading, so after any error the list is empty and every index or name lookup
    // fails.
    names_.clear();
    const std::string list = dir + "/scenes.json";
    nlohmann::json j;
    JsonProblem problem;
    if (!ReadJsonFile(list, j, problem)) {
        // An empty pointer means the problem isn't at a place within the JSON, so only the file is
        // named.
        if (problem.pointer.empty()) return list + ": expected " + problem.expected;
        return list + ": at " + problem.pointer + ": expected " + problem.expected;
    }
    const nlohmann::json* arr = &j;
    std::string at = "";
    if (j.is_object() && j.contains("scenes")) {
        arr = &j["scenes"];
        at = "/scenes";
    }
    if (!arr->is_array()) return list + ": at " + (at.empty() ? "/" : at) + ": expected a list of scene names";
    // Collected apart from names_, so a bad entry can't leave a half-filled list.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arr->size(); ++i) {
        const std::string where = list + ": at " + at + "/" + std::to_string(i) + ": expected ";
        if (!(*arr)[i].is_string()) return where + "a scene name";
        const std::string& name = (*arr)[i].get_ref<const std::string&>();
        if (!StaysInFolder(name))
            return where + "a scene name inside the scenes folder, but " + Quoted(name) + " is not";
        names.push_back(name);
    }
    names_ = std::move(names);
    return {};
}

// Returns the first match, so a duplicated name always gives its lowest index, or -1 if there is
// none.
int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::PathOf(int index) const {
    if (index < 0 || index >= static_cast<int>(names_.size())) return {};
    return dir_ + "/" + names_[index] + ".json";
}

void SceneManager::LoadScene(int index) {
    const std::string path = PathOf(index);
    if (path.empty()) {
        lastError_ = "no scene with index " + std::to_string(index) + " in " + dir_ + "/scenes.json";
        std::cerr << lastError_ << "\n";
        return;
    }
    LoadSceneFile(path, index);
}

void SceneManager::LoadScene(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        lastError_ = "no scene named \"" + std::string(name) + "\" in " + dir_ + "/scenes.json";
        std::cerr << lastError_ << "\n";
        return;
    }
    LoadScene(i);
}

void SceneManager::LoadSceneFile(const std::string& path, int index) {
    pending_ = std::make_unique<Pending>();
    pending_->index = index;
    pending_->file = path;
}

// Never returns null: a bad index gives an operation that is already done and carries the error.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    const std::string path = PathOf(index);
    if (path.empty()) {
        op->error_ = "no scene with index " + std::to_string(index);
        op->done_ = true;
        return op;
    }
    LoadSceneFile(path, index);
    // Attached after LoadSceneFile, which puts a fresh Pending in place of any earlier one.
    pending_->op = op;
    return op;
}

bool SceneManager::Fail(Pending& p, std::string error) {
    lastError_ = std::move(error);
    std::cerr << "scene load failed: " << lastError_ << "\n";
    if (p.op) {
        p.op->error_ = lastError_;
        p.op->done_ = true;
    }
    // The objects built before the fault may have bodies in the world.
    if (p.build)
        if (auto partial = p.build->TakeScene())
            if (auto* ph = engine_.physics()) ph->OnSceneUnloading(*partial);
    // Must come last, because p refers to the object this destroys. Callers return at once for the
    // same reason.
    pending_.reset();  // the running scene stays
    return false;
}

void SceneManager::ApplyPending() {
    if (!pending_) return;
    Pending& p = *pending_;
    LoadError err;
    if (!p.build) {
        p.build = std::make_unique<SceneBuild>(engine_, p.file, p.index);
        if (!p.build->Parse(err)) {
            Fail(p, err.message());
            return;
        }
    }
    // A plain load builds everything now; a background one a slice a frame.
    const int budget = p.op ? objectsPerFrame_ : (1 << 30);
    const auto st = p.build->Build(budget, err);
    if (st == SceneBuild::Status::Failed) {
        Fail(p, err.message());
        return;
    }
    // Capped at 0.99 so that 1.0 appears only after the new scene has been swapped in.
    if (p.op) p.op->progress_ = std::min(0.99f, p.build->progress());
    if (st == SceneBuild::Status::More) return;
    if (!p.build->Finish(err)) {
        Fail(p, err.message());
        return;
    }
    auto scene = p.build->TakeScene();
    // The operation and the file list are copied out because the reset below destroys the Pending
    // and its build.
    auto op = p.op;
    std::vector<std::string> files = p.build->files();
    pending_.reset();
    Swap(std::move(scene));
    // Set after Swap, which clears activeFiles_.
    activeFiles_ = std::move(files);
    if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

// Needs a non-null scene, as active_ is dereferenced at the end. Clearing lastError_ here is what
// lets LoadNow and LoadFileNow take an empty error as success.
void SceneManager::Swap(std::unique_ptr<Scene> next) {
    // The old scene goes whole: its routines, delayed calls, tweens and bodies first.
    engine_.scheduler().Clear();
    engine_.tweens().StopAll();
    if (active_) {
        if (auto* p = engine_.physics()) p->OnSceneUnloading(*active_);
        active_.reset();
    }
    active_ = std::move(next);
    activeFiles_.clear();
    ++swaps_;
    lastError_.clear();
    engine_.trace().Event("scene", {{"index", active_->buildIndex()}, {"name", active_->name()}});
}

Scene& SceneManager::NewEmptyScene(std::string name) {
    // Index -1 marks a scene that isn't an entry in scenes.json.
    Swap(std::make_unique<Scene>(engine_, std::move(name), -1));
    return *active_;
}

bool SceneManager::LoadNow(int index) {
    LoadScene(index);
    if (!pending_) return false;
    pending_->op.reset();
    ApplyPending();
    // A failed load keeps the old scene, which may have this same index, so the error is checked
    // as well.
    return lastError_.empty() && active_ && active_->buildIndex() == index;
}

bool SceneManager::LoadFileNow(const std::string& path, int index) {
    LoadSceneFile(path, index);
    // The fresh Pending has no operation, so this one call either swaps the scene in or fails.
    ApplyPending();
    return lastError_.empty() && active_ != nullptr;
}

}  // namespace rm
