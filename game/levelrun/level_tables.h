#pragma once
// What differs from level to level in a run: where the vehicle starts, how
// long the clock runs, which arrow the instructions panel shows, which
// cut-scene camera and clip close the level, and what follows the clip.
#include <cstddef>
#include <optional>

#include "platform/core/math.h"

namespace rm::level_tables {

// The first row whose key holds the value, or null.
template <class Row, std::size_t N, class Key>
constexpr const Row* RowWhere(const Row (&rows)[N], Key Row::*key, Key value) {
    for (const Row& r : rows)
        if (r.*key == value) return &r;
    return nullptr;
}
// The row of a level, or null: a level without a row keeps the authored state.
template <class Row, std::size_t N>
constexpr const Row* For(const Row (&rows)[N], int level) {
    return RowWhere(rows, &Row::level, level);
}

struct Spawn {
    int level;
    Vec3 position;
    std::optional<float> yaw;  // degrees about up; none keeps the authored rotation
};
inline constexpr Spawn kSpawns[] = {
    {2, {78, 10.71f, 49.3f}, {}},
    {3, {18.9f, 10.71f, 200.7f}, 180},
    {4, {18.9f, 10.71f, 200.7f}, 180},
    {5, {70, 10.71f, 151.45f}, -90},
    {6, {72, 10.71f, 71.7f}, 120},
    {7, {83.1f, 10.71f, 41.1f}, 0},
    {8, {18.9f, 10.71f, 200.7f}, 180},
    {9, {120, 10.71f, 151.45f}, -90},
};

struct ClockStart {
    int level;
    float minutes;
    float seconds;
};
inline constexpr ClockStart kClocks[] = {
    {1, 1, 0},  {2, 0, 40}, {3, 1, 20}, {4, 1, 30},  {5, 1, 30},  {6, 1, 30},
    {7, 1, 30}, {8, 2, 0},  {9, 1, 30}, {10, 1, 30}, {11, 1, 45}, {12, 2, 15},
};

// The guidance arrow the instructions panel's OK switches on.
struct PanelArrow {
    int level;
    int arrow;  // index into the controller's arrow list
};
inline constexpr PanelArrow kPanelArrows[] = {
    {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {7, 3}, {8, 0},
};

// What GO! switches in the level's own group besides the clock: a fly-by
// that circled the goal behind the brief goes, so the ride starts from the
// rider's view; a count-up watch starts, so it counts the ride, not the
// reading.
struct GoSwitch {
    int level;
    const char* child;  // a direct child of the level group, on or off
    bool on;
};
inline constexpr GoSwitch kGoSwitches[] = {
    {3, "FlyBy", false},
    {6, "SprintWatch", true},
};

// The vehicle and its paint by the vehicle chosen in the main menu.
struct Paint {
    int bus;    // the vehicle number, 1 to 4
    int body;   // index into Playerz
    const char* mesh;
    int material;
    Color color;
};
inline constexpr Paint kPaints[] = {
    {1, 0, "carMesh001", 0, Color::Red()},
    {2, 0, "carMesh001", 0, Color(0.14f, 0.18f, 0.0f, 1.0f)},
    {3, 1, "Car_Body", 8, Color::Blue()},
    {4, 1, "Car_Body", 8, Color::Yellow()},
};

// The cut-scene camera the level-complete dialog switches off (1 to 7), and
// whether the riding camera comes back with it.
struct CompleteCamera {
    int level;
    int camera;
    bool mainCameraOn;
};
inline constexpr CompleteCamera kCompleteCameras[] = {
    {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 5, false},
    {6, 7, false}, {7, 7, false}, {8, 7, false}, {9, 7, true},
};

// The closing cut-scene of a level: its camera (0: none, the riding camera
// stays), whether normal speed comes back, and the clip played. Level 8 picks
// its row by the control set; controlSet 0 matches any.
struct ClosingShot {
    int level;
    int controlSet;
    int camera;
    bool normalSpeed;
    const char* clip;  // scene object with the animation, or null
};
inline constexpr const char* kCycleClip = "Ice cream Cycle With Baby";
inline constexpr const char* kMilkClip = "Milk Animation";
inline constexpr ClosingShot kClosingShots[] = {
    {1, 0, 1, true, kCycleClip},  {2, 0, 2, true, kCycleClip},  {3, 0, 3, true, kCycleClip},
    {4, 0, 4, false, kCycleClip}, {5, 0, 5, false, kCycleClip}, {6, 0, 6, true, kCycleClip},
    {7, 0, 2, true, kCycleClip},  {8, 1, 6, true, kCycleClip},  {8, 2, 4, true, kCycleClip},
    {8, 3, 3, true, kCycleClip},  {8, 0, 0, false, nullptr},    {9, 0, 6, true, kMilkClip},
    {10, 0, 5, true, kMilkClip},
};
constexpr const ClosingShot* ClosingShotFor(int level, int controlSet) {
    for (const ClosingShot& s : kClosingShots)
        if (s.level == level && (s.controlSet == 0 || s.controlSet == controlSet)) return &s;
    return nullptr;
}

// What the cut-scene timer does once the clip has run.
enum class AfterClip {
    Complete,            // the level-complete dialog, at the speed it has
    CompleteAtNormal,    // normal speed first, then the dialog
    NextVehicle,         // level 8: the player changes vehicle, or completes the last stage
    ResumeWithFlatbed,   // level 9: back to riding, the flatbed set free
    Resume,              // level 10: back to riding
};
struct ClipEnding {
    int level;
    float seconds;
    int cameraOff;  // the cut-scene camera switched off when play resumes (levels 9 and 10)
    AfterClip then;
};
inline constexpr ClipEnding kClipEndings[] = {
    {1, 4, 0, AfterClip::Complete},         {2, 4, 0, AfterClip::CompleteAtNormal},
    {3, 4, 0, AfterClip::CompleteAtNormal}, {4, 4, 0, AfterClip::CompleteAtNormal},
    {5, 4, 0, AfterClip::CompleteAtNormal}, {6, 4, 0, AfterClip::CompleteAtNormal},
    {7, 4, 0, AfterClip::CompleteAtNormal}, {8, 4, 0, AfterClip::NextVehicle},
    {9, 6.5f, 6, AfterClip::ResumeWithFlatbed}, {10, 6.5f, 5, AfterClip::Resume},
};

}  // namespace rm::level_tables
