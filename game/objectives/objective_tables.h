#pragma once
// What differs from level to level in the objectives: which levels a parking
// spot completes, the enemy slots with their damage and burn thresholds, the
// defeats that reveal the win point, the ramming car's damage, the ring-trail
// exceptions, the mission zones and the cars the win-point lift releases.
#include <cstddef>
#include <iterator>

#include "game/levelrun/level_tables.h"
#include "platform/core/math.h"

namespace rm::objective_tables {

// The row of a level, or null.
using level_tables::For;

template <std::size_t N>
constexpr bool Contains(const int (&levels)[N], int level) {
    for (int l : levels)
        if (l == level) return true;
    return false;
}

// ---- parking spot ----

// On the spot with the heading test passed: the vehicle freezes, the markers
// turn green and the win sequence runs.
inline constexpr int kHeadingCompletes[] = {5, 7, 8, 9};
// On the spot with the bar full: the vehicle freezes and the win sequence runs.
inline constexpr int kBarCompletes[] = {5, 6, 9, 11};
// Of those, the levels whose markers turn green on the bar path.
inline constexpr int kBarTurnsGreen[] = {5};
inline constexpr float kOnSpot = 1.0f;       // at most this far counts as on it
inline constexpr float kLeftSpot = 5.0f;     // at least this far: the spot lets its win go
inline constexpr float kHeadingBound = 190.0f;

// ---- enemies ----

inline constexpr int kMaxEnemies = 5;
inline constexpr int kEnemySlots = 24;
inline constexpr int kNoSlot = -1;
// A level's enemies 1 to 5, each with its slot in the enemy arrays.
struct EnemyLevel {
    int level;
    int slot[kMaxEnemies];
};
inline constexpr EnemyLevel kEnemyLevels[] = {
    {1, {0, kNoSlot, kNoSlot, kNoSlot, kNoSlot}},
    {2, {1, 2, kNoSlot, kNoSlot, kNoSlot}},
    {4, {3, 4, kNoSlot, kNoSlot, kNoSlot}},
    {5, {5, 6, 7, kNoSlot, kNoSlot}},
    {7, {8, 9, 10, kNoSlot, kNoSlot}},
    {8, {11, 12, 13, 14, kNoSlot}},
    {10, {15, 16, 17, 18, kNoSlot}},
    {12, {19, 20, 21, 22, 23}},
};
// The slot of enemy n (1 to 5) in the level, or kNoSlot.
constexpr int EnemySlot(int level, int n) {
    if (n < 1 || n > kMaxEnemies) return kNoSlot;
    for (const EnemyLevel& e : kEnemyLevels)
        if (e.level == level) return e.slot[n - 1];
    return kNoSlot;
}

// Health lost per ramming hit; a hit above kFastHit (a speed reading) is fast.
inline constexpr float kFastHit = 40.0f;
struct EnemyDamage {
    int level;
    int enemy;  // 0: every enemy of the level not named in a row before
    float fast;
    float slow;
};
inline constexpr EnemyDamage kEnemyDamage[] = {
    {1, 0, 0.333f, 0.25f},  {2, 0, 0.333f, 0.25f},   {4, 1, 0.33f, 0.25f},  {4, 2, 0.333f, 0.25f},
    {5, 0, 0.333f, 0.25f},  {7, 0, 0.333f, 0.25f},   {8, 0, 0.333f, 0.25f}, {10, 0, 0.333f, 0.333f},
    {12, 4, 0.25f, 0.333f}, {12, 0, 0.5f, 0.333f},
};
constexpr const EnemyDamage* DamageFor(int level, int enemy) {
    for (const EnemyDamage& d : kEnemyDamage)
        if (d.level == level && (d.enemy == 0 || d.enemy == enemy)) return &d;
    return nullptr;
}

// Below this fill an enemy catches fire.
struct BurnThreshold {
    int level;  // 0: every level
    int enemy;
    float below;
};
inline constexpr BurnThreshold kBurnThresholds[] = {
    {1, 1, 0.3f},   {2, 1, 0.3f},  {2, 2, 0.3f},   {4, 1, 0.25f},  {4, 2, 0.25f},  {5, 1, 0.25f},
    {5, 2, 0.25f},  {7, 1, 0.25f}, {7, 2, 0.25f},  {8, 1, 0.25f},  {8, 2, 0.25f},  {10, 1, 0.25f},
    {10, 2, 0.25f}, {12, 1, 0.25f}, {12, 2, 0.25f}, {0, 3, 0.3f},  {0, 4, 0.3f},   {0, 5, 0.3f},
};
// The threshold, or 0 (nothing burns) for an enemy without a row.
constexpr float BurnBelow(int level, int enemy) {
    for (const BurnThreshold& b : kBurnThresholds)
        if ((b.level == 0 || b.level == level) && b.enemy == enemy) return b.below;
    return 0.0f;
}

// Defeats that reveal the win point, by level range.
struct LevelClear {
    int firstLevel;
    int lastLevel;
    int defeats;
};
inline constexpr LevelClear kLevelClears[] = {{1, 4, 2}, {5, 7, 3}, {8, 10, 4}, {12, 12, 5}};
constexpr bool ClearsLevel(int level, int defeats) {
    for (const LevelClear& c : kLevelClears)
        if (level >= c.firstLevel && level <= c.lastLevel && defeats == c.defeats) return true;
    return false;
}

// The enemy of level 1 has no defeat record: each emptying hit reveals the win point.
inline constexpr int kRevealOnEveryHitLevel = 1;
inline constexpr float kRemovalDelay = 3.0f;

// ---- the ramming car ----

struct RamDamage {
    int lastLevel;  // rows in order: the first whose last level is at or above the level
    float fast;     // the car faster than kFastRam
    float slow;
};
inline constexpr float kFastRam = 30.0f;
inline constexpr RamDamage kRamDamage[] = {{7, 0.2f, 0.1f}, {1 << 30, 0.125f, 0.0675f}};
constexpr const RamDamage& RamDamageFor(int level) {
    for (const RamDamage& r : kRamDamage)
        if (level <= r.lastLevel) return r;
    return kRamDamage[std::size(kRamDamage) - 1];
}

// ---- ring trail ----

inline constexpr int kLastTrailRing = 25;
// A taken ring r removes marker r - 1 and shows marker r, except as these say.
struct RingException {
    int ring;
    bool changesNothing;   // neither removes nor shows
    int showFromLevel;     // marker r is shown from this level on (0: always)
    int alsoShowLevel;     // ...and in this level too (0: none)
    int placeLevel[2];     // in these levels marker r is then placed (0: none)
    Vec3 position;
    Vec3 euler;
};
inline constexpr RingException kRingExceptions[] = {
    {3, false, 3, 0, {0, 0}, {}, {}},
    {8, false, 3, 0, {0, 0}, {}, {}},
    {9, false, 6, 4, {0, 0}, {}, {}},
    {10, false, 7, 0, {0, 0}, {}, {}},
    {12, false, 0, 0, {7, 0}, {125.4f, 20.4f, 182}, {-90, 0, -82}},
    {15, false, 0, 0, {8, 0}, {139.61f, 20.9f, 100.1f}, {-90, 80, -90}},
    {16, true, 0, 0, {0, 0}, {}, {}},
    {21, false, 0, 0, {7, 8}, {-130.75f, 9.1f, -14.5f}, {-90, 0, 0}},
};
constexpr const RingException* RingExceptionFor(int ring) {
    for (const RingException& e : kRingExceptions)
        if (e.ring == ring) return &e;
    return nullptr;
}

// ---- clock pickups ----

inline constexpr float kTimeBonuses[] = {10, 12, 15};  // by the run's bonus choice 0, 1, 2
inline constexpr float kPickupReturn = 20.0f;

// ---- mission zones ----

enum class ZoneStep { ShowAnimation, Complete };
struct MissionZone {
    const char* name;
    int level;
    ZoneStep step;  // then the level group goes off
};
inline constexpr MissionZone kMissionZones[] = {
    {"Collider3", 3, ZoneStep::ShowAnimation}, {"Collider4", 4, ZoneStep::ShowAnimation},
    {"Collider5", 5, ZoneStep::ShowAnimation}, {"Collider6", 6, ZoneStep::ShowAnimation},
    {"Collider7", 7, ZoneStep::ShowAnimation}, {"Collider8", 8, ZoneStep::Complete},
};

// ---- win-point lift ----

// Besides car 0, the cars the lift releases when the win point is up.
struct LiftRelease {
    int level;
    int first;
    int last;
};
inline constexpr LiftRelease kLiftReleases[] = {
    {1, 1, 1}, {2, 2, 3}, {4, 4, 5}, {5, 6, 8}, {7, 9, 11}, {8, 12, 15}, {10, 16, 19}, {12, 20, 25},
};
inline constexpr float kLiftUpY = 15.68f;
inline constexpr float kLiftDownY = 14.0f;
inline constexpr float kLiftSeconds = 5.0f;

}  // namespace rm::objective_tables
