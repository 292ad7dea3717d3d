/*
 * Grows the hint to full size on level 1, then shrinks it through hidetags, which the first tween
 * calls by name on completion. Two GameManager flags decide whether it starts.
 */
#include "game/objectives/tag_hint.h"

#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// "tag" followed by the number of the hint.
constexpr const char* kHintTag = "tag1";

}  // namespace

void tagScrript::Update() {
    GameManager& g = GameManager::Instance();
    if (!g.firsttimetag || !g.showtag || g.i_CurrentLevel != 1) return;
    if (SceneObject* t = Find(kHintTag)) {
        engine().tweens().ScaleTo(*t, {{"scale", Vec3(1, 1, 1)}, {"time", 1.0f}, {"easetype", "linear"},
                                       {"oncomplete", "hidetags"}, {"oncompletetarget", &gameObject()}});
    }
    // Cleared even when no hint object was found, so the search is not repeated every frame.
    g.firsttimetag = false;
}

void tagScrript::hidetags() {
    if (SceneObject* t = Find(kHintTag)) {
        engine().tweens().ScaleTo(*t, {{"scale", Vec3(0, 0, 0)}, {"time", 1.0f}, {"delay", 4.0f},
                                       {"easetype", "linear"}});
    }
}

}  // namespace rm
