/*
 * Judges, keeps and formats per-level run records held as three separate keys in the settings
 * store. Problem is the single test of whether a stored record holds up; Read and CheckStore both
 * go through it, so a record refused at start-up would also be invisible to a later win or star
 * total. RecordWin reads the kept record first and writes only when the new run beats it. The
 * functions hold no state of their own: everything lives in the Settings passed in.
 */
#include "game/levelrun/records.h"
#include "game/riding/ghost_track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "game/levelrun/level_tables.h"
#include "game/state/app_constants.h"

namespace rm::records {
namespace {

// Beyond its clock a run can only last by what pickups put back on it.
constexpr float kPickupAllowance = 60.0f;

std::string Keyed(const char* prefix, int level) { return prefix + std::to_string(level); }

// A stored number, or why it is not one.
std::optional<float> Number(const Settings& s, const std::string& key, std::string& why) {
    // An int is accepted as well as a float, so a whole number in the store still counts as a
    // time. why is written only on failure.
    const auto v = s.Get(key);
    if (!v) {
        why = key + " is missing";
        return std::nullopt;
    }
    if (const int* i = std::get_if<int>(&*v)) return static_cast<float>(*i);
    if (const float* f = std::get_if<float>(&*v)) {
        if (!std::isfinite(*f)) {
            why = key + " is not a number";
            return std::nullopt;
        }
        return *f;
    }
    why = key + " holds text (\"" + std::get<std::string>(*v) + "\"), not a number";
    return std::nullopt;
}

// One key of the three is enough to make a record, so a half-written one reaches Problem and is
// refused instead of passing for a level never won.
bool Any(const Settings& s, int level) {
    return s.HasKey(BestTimeKey(level)) || s.HasKey(TimeLeftKey(level)) || s.HasKey(StarsKey(level));
}

std::string Seconds(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string BestTimeKey(int level) { return Keyed("BEST_TIME_", level); }
std::string TimeLeftKey(int level) { return Keyed("BEST_LEFT_", level); }
std::string StarsKey(int level) { return Keyed("STARS_", level); }

// Both limits are inclusive. On level 1 (40 and 25), 25 s earns three stars, 25.01 s two, and
// 40.01 s one.
int StarsFor(int level, float seconds) {
    const auto* row = level_tables::For(kStarTimes, level);
    if (!row) return 1;
    if (seconds <= row->threeStars) return 3;
    if (seconds <= row->twoStars) return 2;
    return 1;
}

// A clock of 1 minute 30 gives 90. A level without a row gives 0, which leaves LongestRun at the
// pickup allowance alone.
float ClockLength(int level) {
    const auto* clock = level_tables::For(level_tables::kClocks, level);
    return clock ? clock->minutes * 60 + clock->seconds : 0;
}

float LongestRun(int level) { return ClockLength(level) + kPickupAllowance; }

// Checks run time, then time left, then stars, and the first failure is the one reported. An empty
// result also covers a level with no keys at all, so callers needing a record must test Any too,
// as Read does.
std::string Problem(const Settings& s, int level) {
    if (!Any(s, level)) return {};
    std::string why;
    const auto time = Number(s, BestTimeKey(level), why);
    if (!time) return why;
    if (*time <= 0) return BestTimeKey(level) + " is " + Seconds(*time) + ": a win takes some time";
    if (*time > LongestRun(level))
        return BestTimeKey(level) + " is " + Seconds(*time) + ", longer than level " + std::to_string(level) +
               "'s clock can run (" + Seconds(LongestRun(level)) + ")";
    const auto left = Number(s, TimeLeftKey(level), why);
    if (!left) return why;
    if (*left < 0 || *left > LongestRun(level))
        return TimeLeftKey(level) + " is " + Seconds(*left) + ", outside what the clock can show";
    const auto stars = s.Get(StarsKey(level));
    if (!stars) return StarsKey(level) + " is missing";
    const int* n = std::get_if<int>(&*stars);
    if (!n) return StarsKey(level) + " is not a whole number";
    if (*n < 1 || *n > kMostStars)
        return StarsKey(level) + " is " + std::to_string(*n) + ": a won level has 1 to 3 stars";
    return {};
}

std::optional<Record> Read(const Settings& s, int level) {
    if (!Any(s, level) || !Problem(s, level).empty()) return std::nullopt;
    Record r;
    std::string unused;
    // Dereferencing is sound here because Problem has just found both numbers present and finite.
    r.time = *Number(s, BestTimeKey(level), unused);
    r.left = *Number(s, TimeLeftKey(level), unused);
    r.stars = s.GetInt(StarsKey(level));
    return r;
}

WinResult RecordWin(Settings& s, int level, float seconds, float left) {
    WinResult w;
    w.stars = StarsFor(level, seconds);
    const auto kept = Read(s, level);
    // A run the store could not hold up is no record worth keeping either.
    const bool sound = std::isfinite(seconds) && seconds > 0 && seconds <= LongestRun(level);
    // Strictly faster: an equal time leaves the kept record alone. A record that fails Problem
    // reads as none, so any sound win replaces it.
    w.newBest = sound && (!kept || seconds < kept->time);
    if (w.newBest) {
        w.best = {seconds, std::isfinite(left) ? std::max(0.0f, left) : 0.0f, w.stars};
        s.SetFloat(BestTimeKey(level), w.best.time);
        s.SetFloat(TimeLeftKey(level), w.best.left);
        s.SetInt(StarsKey(level), w.best.stars);
    } else if (kept) {
        // With an unsound run and nothing kept, best stays all zero, which RunRecords takes as no
        // best time to show.
        w.best = *kept;
    }
    return w;
}

int TotalStars(const Settings& s) {
    int total = 0;
    // Walks the star table, so a level without thresholds adds nothing even if a record is stored
    // for it.
    for (const StarTimes& row : kStarTimes)
        if (const auto r = Read(s, row.level)) total += r->stars;
    return total;
}

void ClearRecords(Settings& s) {
    for (int level = 1; level <= AppConstants::kLevelCount; ++level)
        for (const std::string& key : {BestTimeKey(level), TimeLeftKey(level), StarsKey(level)})
            if (s.HasKey(key)) s.DeleteKey(key);
    // A level's ghost is its best run: with the best time gone it goes too.
    for (int level = 1; level <= AppConstants::kLevelCount; ++level)
        if (const std::string key = GhostKey(level); s.HasKey(key)) s.DeleteKey(key);
    // With this gone, RunRecords::OfferName can ask again, provided the player still has no name.
    if (s.HasKey(NAME_ASKED)) s.DeleteKey(NAME_ASKED);
}

std::vector<std::string> CheckStore(Settings& s) {
    std::vector<std::string> refused;
    for (int level = 1; level <= AppConstants::kLevelCount; ++level) {
        const std::string why = Problem(s, level);
        if (why.empty()) continue;
        refused.push_back("refused the record of level " + std::to_string(level) + ": " + why +
                          "; the rest of the progress is kept");
        for (const std::string& key : {BestTimeKey(level), TimeLeftKey(level), StarsKey(level)})
            if (s.HasKey(key)) s.DeleteKey(key);
    }
    // A store a later version marked keeps its mark.
    if (s.GetInt(RECORDS_VERSION, 0) < kRecordsVersion) s.SetInt(RECORDS_VERSION, kRecordsVersion);
    return refused;
}

std::string FormatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Rounding comes before the split so that it carries: 59.996 s becomes 6000 hundredths and
    // prints 1:00.00, not 0:60.00.
    const long hundredths = std::lround(seconds * 100.0f);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return buf;
}

std::string StarText(int stars) {
    std::string out;
    for (int k = 1; k <= kMostStars; ++k) out += k <= stars ? "\u2605" : "\u2606";
    return out;
}

}  // namespace rm::records
