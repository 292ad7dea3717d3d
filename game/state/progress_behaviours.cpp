/*
 * Connects stored settings to locks and to the level shown. LockInApps writes the level locks
 * once, prefs1 reads and changes the jet-ski and second-world locks on request, and LevelLoader
 * turns the stored level index into one active object. They share no members, only the settings
 * and their keys.
 */
#include "game/state/progress_behaviours.h"

#include "game/state/app_constants.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

void LockInApps::Start() {
    Settings& s = engine().settings();
    if (s.GetBool(AppConstants::IS_FIRST_TIME, false)) return;
    s.SetBool(AppConstants::IS_FIRST_TIME, true);
    // Level 1 gets false, which is open; levels 2 to 12 get true.
    for (int level = 1; level <= AppConstants::kLevelCount; ++level)
        s.SetBool(AppConstants::LevelLockKey(level), level != 1);
}

const std::string* prefs1::JetKey(int i) const {
    // Checked before the subtraction and cast, as 0 would otherwise wrap to a huge index. The
    // upper limit follows the length of JETS.
    if (i < 1 || i > static_cast<int>(JETS.size())) return nullptr;
    return &JETS[static_cast<std::size_t>(i - 1)];
}

// Writes without looking at what is stored, so calling it again locks everything that had been
// unlocked except jet ski 1, which it opens.
void prefs1::setFIRST() {
    Settings& s = engine().settings();
    s.SetInt("JETSKI1", 0);
    s.SetInt("JETSKI2", 1);
    s.SetInt("JETSKI3", 1);
    s.SetInt("JETSKI4", 1);
    s.SetInt("JETSKI5", 1);
    s.SetInt(AppConstants::WORLD2, 1);
}

bool prefs1::check_jetski_locked(int i) {
    const std::string* key = JetKey(i);
    // Outside the five there is no jet ski to ride, so it reads as locked.
    if (!key) return true;
    return engine().settings().GetInt(*key) == 1;
}

void prefs1::unlock_jetski(int i) {
    // A number outside the list changes nothing.
    if (const std::string* key = JetKey(i)) engine().settings().SetInt(*key, 0);
}

bool prefs1::check_world2() { return engine().settings().GetInt(AppConstants::WORLD2) == 1; }

void prefs1::unlock_WORLD2() { engine().settings().SetInt(AppConstants::WORLD2, 0); }

void prefs1::Describe(TypeInfo<prefs1>& t) {
    t.op("setFIRST", &prefs1::setFIRST)
        .op("check_jetski_locked", &prefs1::check_jetski_locked)
        .op("unlock_jetski", &prefs1::unlock_jetski)
        .op("check_world2", &prefs1::check_world2)
        .op("unlock_WORLD2", &prefs1::unlock_WORLD2);
}

void LevelLoader::Start() {
    // Everything goes off first, so a level left active in the scene does not show beside the
    // chosen one.
    for (auto& level : Levels)
        if (SceneObject* o = level.get()) o->SetActive(false);
    // Must come before the clamp below, where size() - 1 would wrap on an empty list.
    if (Levels.empty()) return;
    const int id = engine().settings().GetInt(AppConstants::LEVEL_ID, 0);
    // A negative index is no level at all: show the first rather than nothing.
    std::size_t pick = id < 0 ? 0 : static_cast<std::size_t>(id);
    // An index past the end shows the last level: with three levels, 7 becomes 2.
    if (pick >= Levels.size()) pick = Levels.size() - 1;
    if (SceneObject* o = Levels[pick].get()) o->SetActive(true);
}

}  // namespace rm
