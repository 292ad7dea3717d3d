#include "game/objectives/target_health.h"

#include <algorithm>
#include <limits>

#include "game/objectives/enemy_health.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_image.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// What a car's bar reads, or a negative number for a car not in play (its
// level's group off, taken off the road, or beaten).
float LiveFill(const ObjectRef& bar) {
    const SceneObject* b = bar.get();
    if (!b || !b->activeInHierarchy()) return -1.0f;
    const auto* image = b->GetComponent<Image>();
    return image && image->fillAmount > 0.0f ? image->fillAmount : -1.0f;
}

}  // namespace

void TargetHealth::Start() {
    target = -1;
    last_.clear();
    const SceneObject* e = enemies.get();
    if (const auto* health = e ? e->GetComponent<enemyhealth>() : nullptr) last_.assign(health->barfilling.size(), -1.0f);
    Show(false);
}

void TargetHealth::Show(bool on) {
    if (shown_ == on) return;
    shown_ = on;
    for (Transform* child : transform().children()) child->gameObject().SetActive(on);
}

void TargetHealth::Update() {
    const SceneObject* e = enemies.get();
    const auto* health = e ? e->GetComponent<enemyhealth>() : nullptr;
    if (!health) {
        Show(false);
        return;
    }
    const std::vector<ObjectRef>& bars = health->barfilling;
    const std::size_t n = std::min(bars.size(), last_.size());
    // The car the player hurt this frame becomes the one shown.
    for (std::size_t i = 0; i < n; ++i) {
        const float now = LiveFill(bars[i]);
        if (now >= 0.0f && last_[i] >= 0.0f && now < last_[i]) target = static_cast<int>(i);
        last_[i] = now;
    }
    if (target >= static_cast<int>(n) || (target >= 0 && last_[static_cast<std::size_t>(target)] < 0.0f)) target = -1;
    if (target < 0) {
        // None hurt yet, or that one is beaten: the nearest still to beat.
        const SceneObject* ride = gameObject().scene().FindWithTag("myCar");
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < n && ride; ++i) {
            if (last_[i] < 0.0f) continue;
            const SceneObject* car = bars[i]->transform().parent() ? &bars[i]->transform().parent()->gameObject() : bars[i].get();
            const float d = glm::distance(car->transform().position(), ride->transform().position());
            if (d < best) {
                best = d;
                target = static_cast<int>(i);
            }
        }
    }
    const GameManager& g = GameManager::Instance();
    const bool played = !g.gamewin && !g.gameover && !g.time && !g.timeover;
    Show(target >= 0 && played);
    if (target < 0) return;
    SceneObject* f = fill.get();
    if (auto* sprite = f ? f->GetComponent<ClippedSprite>() : nullptr)
        sprite->SetClipRect(0, 0, last_[static_cast<std::size_t>(target)], 1);
}

}  // namespace rm
