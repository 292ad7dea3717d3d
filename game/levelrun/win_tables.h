#pragma once
// The finish zones of every level and the cut-scenes and stage changes their
// fades lead to.
#include <cstddef>
#include <optional>

#include "game/state/game_manager.h"
#include "platform/core/math.h"

namespace rm::win_tables {

enum class ZoneAction {
    Win,             // hide the HUD, win, time bonus, hand over (after a delay, or at once)
    FinishLine,      // the finish-line stop
    TruckFade,       // park the truck and fade to the cut-scene
    TruckLeavesSeven,  // level 7's last zone: the truck parks, the level goes, a short hand-over
};

struct Zone {
    const char* name;
    int level;
    int guard;          // which one-shot flag: 0 check, 1 check1 ... 4 check4
    ZoneAction action;
    float bonus = 0;    // seconds added to the clock
    float waitAfter = 0;  // delay of the hand-over; 0 hands over at once
    bool resetFade = false;  // start the fade from clear, whatever an earlier fade left
};
inline constexpr Zone kZones[] = {
    {"wining", 1, 0, ZoneAction::Win, 9, 5},
    {"wining1", 2, 1, ZoneAction::Win, 5, 3},
    {"wining2", 3, 2, ZoneAction::Win, 5, 3},
    {"wining3", 4, 3, ZoneAction::Win, 0, 0},
    {"wining4", 6, 0, ZoneAction::Win, 9, 5},
    {"wining5", 10, 1, ZoneAction::Win, 0, 0},
    {"wining6", 11, 2, ZoneAction::Win, 0, 0},
    {"wining7", 12, 3, ZoneAction::Win, 9, 5},
    {"Finish Line", 6, 0, ZoneAction::FinishLine},
    {"Collider6", 6, 2, ZoneAction::TruckFade, 0, 0, true},
    {"Finish Line", 7, 1, ZoneAction::FinishLine},
    {"Collider72", 7, 2, ZoneAction::TruckLeavesSeven, 0, 0.5f},
    {"Collider4", 7, 0, ZoneAction::TruckFade},
    {"Collider1", 8, 1, ZoneAction::TruckFade},
    {"Finish Line", 8, 2, ZoneAction::FinishLine},
    {"Collider4", 8, 3, ZoneAction::TruckFade, 0, 0, true},
    {"Collider8", 8, 4, ZoneAction::TruckFade, 0, 0, true},
};

// The cut-scene a fade-out sets up, by level and (levels 7 and 8) sub-stage;
// count 0 matches any. -1: no such prop.
struct CutScene {
    int level;
    int count;
    int removeStop;  // destroyed
    int offStop;     // switched off
    int chart;       // scenery switched on
    std::optional<Vec3> actorPosition;
    float actorYaw = 0;
};
// Where the actor stands, named by the level whose cut-scene first uses it.
inline constexpr Vec3 kLevel2Spot{-170.23f, -3.25f, 436.23f};
inline constexpr Vec3 kLevel3Spot{223.7f, -3.25f, 301.1f};
inline constexpr Vec3 kLevel4Spot{-72.97f, -3.25f, 304.14f};
inline constexpr Vec3 kLevel5Spot{-127.26f, -3.25f, 348.4f};
inline constexpr CutScene kCutScenes[] = {
    {1, 0, -1, 0, 0, {}},
    {2, 0, -1, 1, 1, kLevel2Spot, 0},
    {3, 0, 2, 3, 2, kLevel3Spot, -90},
    {4, 0, 7, 6, 2, kLevel4Spot, -90},
    {5, 0, 8, 9, 0, kLevel5Spot, 180},
    {6, 0, -1, 0, 1, {}},
    {7, 1, 7, 6, 2, kLevel4Spot, -90},
    {7, 2, -1, 1, 0, kLevel2Spot, 0},
    {8, 1, 0, -1, 0, {}},
    {8, 2, 2, 3, 1, kLevel3Spot, -90},
    {8, 3, 7, 6, 0, kLevel4Spot, -90},
};

// After the cut-scene: the operation called 3 s later ("wait" completes the
// level, "per" fades to the next sub-stage).
struct AfterCutScene {
    int level;
    int count;  // 0 matches any
    const char* op;
};
inline constexpr AfterCutScene kAfterCutScenes[] = {
    {1, 0, "wait"}, {2, 0, "wait"}, {3, 0, "wait"}, {4, 0, "wait"}, {5, 0, "wait"}, {6, 0, "wait"},
    {7, 1, "per"},  {7, 2, "wait"}, {8, 1, "per"},  {8, 2, "per"},  {8, 3, "wait"},
};

// A sub-stage change behind the black screen. Level groups are numbers 1 to
// 12 (0: none); props are indexes into stops.
struct StageChange {
    int level;
    int count;
    int nextCount;
    int groupOff;
    int groupOn;
    int stopsOn[2];
    int chartOff;
    bool resetFade;
    // The sub-stage groups the new stage brings (null: none): level 7's
    // second stage opens its two other ways to finish.
    ObjectRef GameManager::*subStagesOn[2] = {nullptr, nullptr};
};
inline constexpr StageChange kStageChanges[] = {
    {7, 1, 2, 4, 2, {1, 20}, 0, false, {&GameManager::go_Level71, &GameManager::go_Level72}},
    {8, 1, 2, 0, 3, {3, 2}, 0, true},
    {8, 2, 3, 3, 4, {6, 7}, 1, true},
};

// The first row of the level whose count matches (0 matches any), or null.
template <class Row, std::size_t N>
constexpr const Row* ForStage(const Row (&rows)[N], int level, int count) {
    for (const Row& r : rows)
        if (r.level == level && (r.count == 0 || r.count == count)) return &r;
    return nullptr;
}

}  // namespace rm::win_tables
