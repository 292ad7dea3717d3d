#pragma once
// The player's records: for every level the best time it was won in, the
// time left on its clock then and the stars that run earned. They live in
// the settings store beside the unlocks and reach the disk with the frame's
// commit. Three stars need a clean fast run, two a tidy one; any win earns one.
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/settings.h"

namespace rm::records {

// Seconds taken (from GO! to the win) a level must be won within for two
// and for three stars.
struct StarTimes {
    int level;
    float twoStars;
    float threeStars;
};
// The three-star times are the clean runs of tests/playthroughs/ with a
// little to spare; two stars sit about halfway from there to the clock.
inline constexpr StarTimes kStarTimes[] = {
    {1, 40, 25},  {2, 35, 30}, {3, 45, 24},  {4, 70, 54},  {5, 86, 80},   {6, 50, 25},
    {7, 80, 68},  {8, 80, 48}, {9, 45, 20},  {10, 89, 87}, {11, 55, 25}, {12, 118, 100},
};

inline constexpr int kMostStars = 3;
inline constexpr int kRecordsVersion = 1;

// Keys of the store.
std::string BestTimeKey(int level);   // "BEST_TIME_n": float seconds taken
std::string TimeLeftKey(int level);   // "BEST_LEFT_n": float seconds left on the clock
std::string StarsKey(int level);      // "STARS_n": int 1 to 3
inline constexpr const char* RECORDS_VERSION = "RECORDS_VERSION";
// Set once the name form has been offered, whether a name was typed or not.
inline constexpr const char* NAME_ASKED = "NAME_ASKED";

// Stars for a win of level in seconds: 1 to 3 (1 for a level without thresholds).
int StarsFor(int level, float seconds);
// Seconds on level's clock when the run starts.
float ClockLength(int level);
// The most a won run of level can have taken: the level's clock, and a
// minute more for what its clock pickups give back.
float LongestRun(int level);

struct Record {
    float time = 0;
    float left = 0;
    int stars = 0;
};

// Level's record, or none when there is none or it does not hold up.
std::optional<Record> Read(const Settings& s, int level);
// Why level's stored record does not hold up, naming the key; "" when it
// holds up or there is none.
std::string Problem(const Settings& s, int level);

struct WinResult {
    int stars = 0;
    bool newBest = false;
    Record best;   // the record now kept for the level
};
// The one place a win is weighed against the record: a run faster than the
// kept best (or the first win) replaces it; anything else leaves it.
WinResult RecordWin(Settings& s, int level, float seconds, float left);

int TotalStars(const Settings& s);
inline constexpr int MostTotalStars() { return kMostStars * static_cast<int>(std::size(kStarTimes)); }

// Forgets every record and the name question (the player's name is kept).
void ClearRecords(Settings& s);

// Run once when the store opens: brings a store from before records up to
// date, and refuses every record that does not hold up, dropping that
// level's record and keeping the rest. One message per refusal.
std::vector<std::string> CheckStore(Settings& s);

// "0:42.37": minutes, seconds and hundredths.
std::string FormatTime(float seconds);
// "★★☆" for 2 of 3.
std::string StarText(int stars);

}  // namespace rm::records
