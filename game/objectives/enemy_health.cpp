/*
 * Turns trigger contacts with tagged enemies into health loss, burning and defeat. OnTriggerEnter
 * maps the tag to an enemy number and Hit looks up that enemy's slot and damage for the current
 * level. Hit only raises a burn flag, which Update later turns into a visible fire; an emptied bar
 * freezes the car, adds to the count in GameManager and schedules Remove by name. The win point is
 * lowered from the shared count, or on one special level straight from an empty bar.
 */
#include "game/objectives/enemy_health.h"

#include <algorithm>

#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/objectives/win_point_lift.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_image.h"

namespace rm {
namespace {

namespace tables = objective_tables;

// These four tables share one index, the enemy number minus one, so their order must stay in step:
// "enemy3" goes with "wait2", ok2 and check2.
constexpr const char* kEnemyTags[tables::kMaxEnemies] = {"enemy1", "enemy2", "enemy3", "enemy4", "enemy5"};
// Invoke receives these as strings, so they must match the names registered in Describe.
constexpr const char* kRemovals[tables::kMaxEnemies] = {"wait", "wait1", "wait2", "wait3", "wait4"};
constexpr bool enemyhealth::*kBurn[tables::kMaxEnemies] = {&enemyhealth::ok, &enemyhealth::ok1, &enemyhealth::ok2,
                                                           &enemyhealth::ok3, &enemyhealth::ok4};
constexpr bool enemyhealth::*kDefeated[tables::kMaxEnemies] = {
    &enemyhealth::check, &enemyhealth::check1, &enemyhealth::check2, &enemyhealth::check3, &enemyhealth::check4};

}  // namespace

void enemyhealth::Start() {
    for (int i = 0; i < tables::kMaxEnemies; ++i) {
        this->*kBurn[i] = false;
        this->*kDefeated[i] = false;
    }
}

// Slots below 1 have no car here and give null; slot 1 is cars[0].
SceneObject* enemyhealth::CarOfSlot(int slot) const {
    return slot >= 1 ? steps::At(cars, static_cast<std::size_t>(slot - 1)) : nullptr;
}

void enemyhealth::Update() {
    const int level = GameManager::Instance().i_CurrentLevel;
    carspeed = objective_steps::VehicleSpeed(player.get());
    for (int n = 1; n <= tables::kMaxEnemies; ++n) {
        if (!(this->*kBurn[n - 1])) continue;
        const int slot = tables::EnemySlot(level, n);
        // With no slot on this level the request stays raised instead of being used up.
        if (slot == tables::kNoSlot) continue;
        steps::SetActive(steps::At(fire, static_cast<std::size_t>(slot)), true);
        this->*kBurn[n - 1] = false;
    }
}

void enemyhealth::OnTriggerEnter(const Contact& c) {
    for (int n = 1; n <= tables::kMaxEnemies; ++n) {
        if (objective_steps::Tagged(c, kEnemyTags[n - 1])) {
            Hit(n);
            break;
        }
    }
    const GameManager& g = GameManager::Instance();
    // Tested after Hit so that a defeat counted by this very contact is included. It runs for
    // contacts of any tag.
    if (tables::ClearsLevel(g.i_CurrentLevel, g.enemy)) RevealWinPoint();
}

void enemyhealth::Hit(int n) {
    GameManager& g = GameManager::Instance();
    carspeed = objective_steps::VehicleSpeed(player.get());
    const int slot = tables::EnemySlot(g.i_CurrentLevel, n);
    const tables::EnemyDamage* damage = tables::DamageFor(g.i_CurrentLevel, n);
    if (slot == tables::kNoSlot || !damage) return;
    // The bar image is the only store of an enemy's health, so without one the hit has no effect.
    SceneObject* barObject = steps::At(barfilling, static_cast<std::size_t>(slot));
    Image* health = barObject ? barObject->GetComponent<Image>() : nullptr;
    if (!health) return;

    // A speed of exactly kFastHit still counts as slow.
    const float lost = carspeed > tables::kFastHit ? damage->fast : damage->slow;
    // Clamping stops the bar at empty: 0.2 left and 0.3 lost gives 0, not -0.1.
    health->fillAmount = std::clamp(health->fillAmount - lost, 0.0f, 1.0f);
    const float fill = health->fillAmount;
    if (fill < tables::BurnBelow(g.i_CurrentLevel, n)) this->*kBurn[n - 1] = true;

    // On this level an empty bar neither counts as a defeat nor removes the car.
    if (g.i_CurrentLevel == tables::kRevealOnEveryHitLevel) {
        if (fill <= 0.0f) RevealWinPoint();
        return;
    }
    // A defeated car stays in place until its removal and can be hit again; the flag keeps it from
    // being counted twice.
    if (fill > 0.0f || this->*kDefeated[n - 1]) return;
    steps::SetKinematic(CarOfSlot(slot), true);
    this->*kDefeated[n - 1] = true;
    g.enemy += 1;
    Invoke(kRemovals[n - 1], tables::kRemovalDelay);
}

void enemyhealth::Remove(int n) {
    const int level = GameManager::Instance().i_CurrentLevel;
    if (level == tables::kRevealOnEveryHitLevel) return;
    steps::SetActive(CarOfSlot(tables::EnemySlot(level, n)), false);
}

void enemyhealth::RevealWinPoint() {
    SceneObject* w = winpoint.get();
    if (auto* lift = w ? w->GetComponent<moveup>() : nullptr) lift->Down();
}

void enemyhealth::Describe(TypeInfo<enemyhealth>& t) {
    using E = enemyhealth;
    t.field("barfilling", &E::barfilling)
        .field("player", &E::player)
        .field("winpoint", &E::winpoint)
        .field("carspeed", &E::carspeed)
        .field("ok", &E::ok)
        .field("ok1", &E::ok1)
        .field("ok2", &E::ok2)
        .field("ok3", &E::ok3)
        .field("ok4", &E::ok4)
        .field("check", &E::check)
        .field("check1", &E::check1)
        .field("check2", &E::check2)
        .field("check3", &E::check3)
        .field("check4", &E::check4)
        .field("fire", &E::fire)
        .field("cars", &E::cars)
        .op("wait", &E::wait)
        .op("wait1", &E::wait1)
        .op("wait2", &E::wait2)
        .op("wait3", &E::wait3)
        .op("wait4", &E::wait4);
}

}  // namespace rm
