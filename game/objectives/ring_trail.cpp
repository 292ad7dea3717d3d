/*
 * Moves a trail of markers on by the run's ring count. A ring that is hit raises the shared count
 * in GameManager, and Advance uses that count, not the identity of the ring, to pick the marker to
 * destroy and the one to show. A table of exceptions can hide, move or skip a step for particular
 * rings and levels.
 */
#include "game/objectives/ring_trail.h"

#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"
#include "platform/media/audio_source.h"

namespace rm {
namespace {

namespace tables = objective_tables;

// With showFromLevel 5 and alsoShowLevel 2, say, the marker shows on level 2 and from 5 up, but
// not on 3 or 4.
bool Shown(const tables::RingException* e, int level) {
    if (!e || e->showFromLevel == 0) return true;
    return level >= e->showFromLevel || level == e->alsoShowLevel;
}

// Level 0 is ruled out first, so a zero in placeLevel never matches.
bool Placed(const tables::RingException* e, int level) {
    return e && level != 0 && (e->placeLevel[0] == level || e->placeLevel[1] == level);
}

}  // namespace

void rings_collect::OnTriggerEnter(const Contact& c) {
    // Only the player takes a ring: a computer rider or a passing car leaves it be.
    if (!gameObject().CompareTag("point") || once || !objective_steps::IsPlayerVehicle(c)) return;
    once = true;
    GameManager& g = GameManager::Instance();
    g.rings_collected += 1;
    if (SceneObject* s = sound.get()) {
        if (auto* a = s->GetComponent<AudioSource>()) a->Play();
    }
    Advance(g.rings_collected);
}

void rings_collect::Advance(int r) {
    if (r < 1 || r > tables::kLastTrailRing) return;
    const tables::RingException* e = tables::RingExceptionFor(r);
    if (e && e->changesNothing) return;
    const int level = GameManager::Instance().i_CurrentLevel;
    // Ring numbers start at 1 and the list at 0: after ring 3, arrows[2] is destroyed and
    // arrows[3] shown. The old marker goes even when the next one is missing or hidden on this
    // level.
    if (SceneObject* gone = steps::At(arrows, static_cast<std::size_t>(r - 1))) gone->scene().Destroy(*gone);
    SceneObject* next = steps::At(arrows, static_cast<std::size_t>(r));
    if (!next || !Shown(e, level)) return;
    next->SetActive(true);
    if (Placed(e, level)) {
        next->transform().SetLocalPosition(e->position);
        next->transform().SetLocalEulerAngles(e->euler);
    }
}

}  // namespace rm
