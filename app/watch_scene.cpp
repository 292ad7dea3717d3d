#include "app/watch_scene.h"

#include <sys/stat.h>

#include <ostream>

#include "app/ride_driver.h"
#include "game/levelrun/game_controller.h"
#include "game/objectives/win_point_lift.h"
#include "game/state/game_manager.h"
#include "platform/core/printable.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"

namespace rm {

SceneWatcher::SceneWatcher(Engine& engine, std::ostream& err) : engine_(engine), err_(err) {}

void SceneWatcher::Attach() {
    engine_.SetFrameStartHook([this] { BeforeFrame(); });
}

SceneWatcher::Stamp SceneWatcher::Look(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Stamp{};
    return Stamp{static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                 static_cast<std::int64_t>(st.st_size)};
}

// keepKnown: files already watched keep what they were last acted on, so a
// broken save is not reported again until it changes.
void SceneWatcher::WatchFiles(const std::vector<std::string>& files, bool keepKnown) {
    std::vector<Watched> next;
    next.reserve(files.size() + (keepKnown ? files_.size() : 0));
    auto add = [&](const std::string& path) {
        for (const Watched& w : next)
            if (w.path == path) return;
        const Stamp now = Look(path);
        next.push_back(Watched{path, now, now});
    };
    if (keepKnown)
        for (const Watched& w : files_) next.push_back(w);
    for (const std::string& f : files) add(f);
    if (keepKnown)
        for (Watched& w : next) w.known = w.seen = Look(w.path);
    files_ = std::move(next);
}

void SceneWatcher::BeforeFrame() {
    SceneManager& scenes = engine_.scenes();
    if (scenes.swaps() != swaps_) {
        // A scene of the game's own choosing (or the one just reloaded): its files are the ones to watch.
        swaps_ = scenes.swaps();
        WatchFiles(scenes.activeFiles(), false);
        sinceLook_ = 0;
    }
    if (place_.pending) {
        place_.pending = false;
        PutBack();
    }
    sinceLook_ += engine_.clock().unscaledDeltaTime();
    if (sinceLook_ < kPollSeconds || files_.empty()) return;
    sinceLook_ = 0;
    const Watched* changed = nullptr;
    bool settled = true;
    for (Watched& w : files_) {
        const Stamp now = Look(w.path);
        if (now != w.seen) {
            w.seen = now;
            settled = false;
        }
        if (now != w.known && !changed) changed = &w;
    }
    // A file still being written waits for a look that finds nothing moving;
    // a load the game started itself goes first.
    if (!changed || !settled || scenes.loadPending() || !scenes.active()) return;
    Reload(changed->path);
}

namespace {

// Paths on screen are the scenes folder's own, so the line stays readable.
std::string OnScreen(std::string text, const std::string& scenesDir) {
    const std::string prefix = scenesDir + "/";
    for (std::size_t at; !scenesDir.empty() && (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
    return text;
}

}  // namespace

void SceneWatcher::Reload(const std::string& changedPath) {
    const std::string changed = changedPath;  // files_ is rebuilt below
    SceneManager& scenes = engine_.scenes();
    const std::string top = files_.front().path;
    const int index = scenes.active()->buildIndex();
    auto fail = [&](const std::string& why, const std::vector<std::string>& alsoWatch) {
        ++failures_;
        err_ << "watch: " << Printable(changed) << " changed, but the scene was not reloaded: " << Printable(why)
             << "\n";
        engine_.ShowNotice(OnScreen("Scene not reloaded, the running one is kept: " + why, scenes.sceneDirectory()));
        // An include named before its file is written is watched too, so writing it tries again.
        WatchFiles(alsoWatch, true);
    };
    // Every file is read first: a broken save or include costs the running scene nothing.
    std::vector<std::string> read;
    {
        SceneBuild trial(engine_, top, index);
        LoadError err;
        const bool ok = trial.Parse(err);
        read = trial.files();
        if (!ok) {
            fail(err.message(), read);
            return;
        }
    }
    Remember();
    if (!scenes.LoadFileNow(top, index)) {
        place_.pending = false;
        fail(scenes.lastError(), read);
        return;
    }
    ++reloads_;
    swaps_ = scenes.swaps();
    WatchFiles(scenes.activeFiles(), false);
    err_ << "watch: " << Printable(changed) << " changed; the scene was reloaded\n";
    engine_.ShowNotice(OnScreen("Scene reloaded: " + changed + " changed", scenes.sceneDirectory()), 3.0f);
}

void SceneWatcher::Remember() {
    const Scene& scene = *engine_.scenes().active();
    place_ = Place{};
    place_.pending = true;
    if (const SceneObject* v = PlayerVehicle(scene)) {
        place_.vehicle = v->path();
        place_.position = v->transform().position();
        place_.rotation = v->transform().rotation();
    }
    const GameController* c = FindGamePlayController(scene);
    const GameManager& g = GameManager::Instance();
    // A run already won or lost starts afresh, at the instructions panel.
    place_.riding = c && !c->BriefUp() && !g.b_IsGameOver && !g.gameover && !g.gamewin;
    place_.minutes = g.f_Munites;
    place_.seconds = g.f_Seconds;
    place_.hundredths = g.f_Miliseconds;
    place_.clockRunning = g.b_IsTimeEnable;
}

// Once the new scene has set its level up: past the instructions panel if the
// player was riding, the clock as it stood, the vehicle where it was, at rest.
void SceneWatcher::PutBack() {
    Scene* scene = engine_.scenes().active();
    if (!scene) return;
    if (GameController* c = FindGamePlayController(*scene); c && place_.riding) {
        if (c->BriefUp()) c->okbtn();
        // The level's opening shot (the win point rising under its camera)
        // was seen before the reload: it ends at once, and the ride goes on.
        if (SceneObject* lift = scene->Find("WinPoint"))
            if (auto* m = lift->GetComponent<moveup>())
                if (SceneObject* rising = m->win.get()) engine_.tweens().SetDuration(*rising, 0.0f);
        GameManager& g = GameManager::Instance();
        g.f_Munites = place_.minutes;
        g.f_Seconds = place_.seconds;
        g.f_Miliseconds = place_.hundredths;
        g.b_IsTimeEnable = place_.clockRunning;
    }
    if (place_.vehicle.empty()) return;
    SceneObject* v = scene->Lookup(place_.vehicle);
    if (!v) return;
    v->transform().SetPosition(place_.position);
    v->transform().SetRotation(place_.rotation);
    if (auto* rb = v->GetComponent<RigidBody>()) {
        rb->SetVelocity(Vec3(0));
        rb->SetAngularVelocity(Vec3(0));
    }
}

}  // namespace rm
