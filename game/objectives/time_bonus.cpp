/*
 * Adds a time bonus to the level clock when the vehicle touches a clock pickup, hides the pickup
 * and brings it back later. Taken pickups wait in a fixed ring, and each delayed wait call
 * restores the one at its front.
 */
#include "game/objectives/time_bonus.h"

#include <iterator>

#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/media/audio_source.h"

namespace rm {
namespace {

namespace tables = objective_tables;

}  // namespace

void timerincrease::Start() {
    // Drawn once here, so every pickup in the run adds the same bonus.
    a = engine().random().Range(0, static_cast<int>(std::size(tables::kTimeBonuses)));
    i = 0;
    for (ObjectRef& p : pending_) p.reset();
    pendingFirst_ = pendingCount_ = 0;
}

void timerincrease::OnTriggerEnter(const Contact& c) {
    SceneObject* pickup = objective_steps::Tagged(c, "timer1");
    // A pickup already taken this step (the vehicle has more than one collider) is gone.
    if (!pickup || !pickup->activeInHierarchy()) return;
    if (SceneObject* s = sound.get()) {
        if (auto* audio = s->GetComponent<AudioSource>()) audio->Play();
    }
    i = pickup->name() == "t1" ? 1 : pickup->name() == "t2" ? 2 : 3;
    pickup->SetActive(false);
    if (a >= 0 && a < static_cast<int>(std::size(tables::kTimeBonuses)))
        GameManager::Instance().f_Seconds += tables::kTimeBonuses[a];
    if (pendingCount_ < pending_.size()) {
        // The write position wraps round: with the front at 6 and three waiting, the new one goes
        // into slot (6 + 3) % 8 = 1.
        pending_[(pendingFirst_ + pendingCount_) % pending_.size()] = pickup;
        ++pendingCount_;
    }
    Invoke("wait", tables::kPickupReturn);
}

void timerincrease::wait() {
    // Start empties the ring, so a call that finds nothing waiting has to leave the front index
    // and count alone.
    if (pendingCount_ == 0) return;
    ObjectRef& back = pending_[pendingFirst_];
    // A pickup gone with its level (destroyed) leaves nothing to bring back.
    steps::SetActive(back, true);
    back.reset();
    pendingFirst_ = (pendingFirst_ + 1) % pending_.size();
    --pendingCount_;
}

}  // namespace rm
