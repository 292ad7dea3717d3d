#pragma once
// The soak run: the real game played headless for a long stretch of game
// time per level by a seeded player who presses whatever on-screen button it
// could touch (ride controls held for a while, pause, resume, OK, the result
// dialogs' buttons and, once those have left the level, the menus' buttons on
// the way back to it), while the process's resident memory is watched. It
// shows that a level can be played for a long time without a sanitizer
// report, a leak or memory that keeps growing.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"

namespace rm {

// The process's peak and current resident memory, in kB (-1 when unknown).
struct MemoryFigures {
    long peakKb = -1;      // VmHWM
    long residentKb = -1;  // VmRSS
};
MemoryFigures ReadMemoryFigures();

struct LevelSoak {
    int level = 0;
    long frames = 0;
    double gameSeconds = 0;   // frames at the frame time, paused and frozen ones too
    int held = 0, tapped = 0;
    int wins = 0, timeOvers = 0, gameOvers = 0;
    int left = 0;             // times a button took the player out of the level
    int backByButtons = 0;    // ...and the menus' buttons brought it back
    int backByLoad = 0;       // ...or the soak loaded it
    long ridingFrames = 0;    // frames with ride controls on screen and the game running
    double firstSampleAt = 0; // seconds into the level of the early memory figures
    MemoryFigures first, last;
    double wallSeconds = 0;
    std::uint64_t digest = 0; // of every touch: same seed, same digest
    std::string problem;      // why the level could not be played; empty when it was
};

// Memory may grow by this much from the early figure to the end and still
// count as flat: the settling-in of allocator pools and caches.
inline constexpr long kFlatMemoryMarginKb = 8 * 1024;
inline constexpr double kFlatMemoryMarginShare = 0.05;
bool MemoryStayedFlat(const LevelSoak& r);

// Soaks one level for o.soakSeconds of game time on an engine of its own,
// from a fresh game state; the log, when given, gets one line per touch.
LevelSoak SoakLevel(const AppOptions& o, int level, std::ostream& err, std::vector<std::string>* log = nullptr);

// One line for a level, as key=value words.
std::string DescribeLevelSoak(const LevelSoak& r);

// The --soak run: the level of --level, or every level in turn; a line each
// and a summary. Exit 0, 1 when a level could not be played or its memory
// grew, 2 when the game could not start.
int RunSoak(const AppOptions& o, std::ostream& out, std::ostream& err);

}  // namespace rm
