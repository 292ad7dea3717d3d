/*
 * Ranks the stored best runs and writes the top eight into a board's text labels. BOARD::Refresh
 * drives the work: FillFromStore rebuilds the static lists from the settings, the names are copied
 * into the board, and SetData writes the rows. Level, time and star texts come straight from the
 * static lists, so those must be filled before SetData runs. An unset slot differs from an empty
 * string throughout: only the empty string blanks a whole row.
 */
#include "game/menus/leaderboard.h"

#include <algorithm>

#include "game/levelrun/records.h"
#include "game/state/app_constants.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"
#include "platform/settings/settings.h"

namespace rm {

Ranking_list::Slots& Ranking_list::RANKS_() {
    static Slots slots;
    return slots;
}

Ranking_list::Slots& Ranking_list::NAMES_() {
    static Slots slots;
    return slots;
}

Ranking_list::Slots& Ranking_list::LEVELS_() {
    static Slots slots;
    return slots;
}

Ranking_list::Slots& Ranking_list::TIMES_() {
    static Slots slots;
    return slots;
}

Ranking_list::Slots& Ranking_list::STARS_() {
    static Slots slots;
    return slots;
}

namespace {

// Whether the lists hold runs this class put there, to take back when the
// store no longer has them (progress reset).
bool filledFromStore = false;

}  // namespace

void Ranking_list::FillFromStore(const Settings& s) {
    struct Run {
        int level;
        records::Record r;
        float share;   // of the level's clock: times of different levels compare by it
    };
    std::vector<Run> runs;
    for (int level = 1; level <= AppConstants::kLevelCount; ++level) {
        const auto r = records::Read(s, level);
        const float clock = records::ClockLength(level);
        // Dividing by the clock makes levels comparable: 50 s of a 100 s clock gives 0.5 and beats
        // 42 s of a 60 s clock, 0.7. A clock of zero or less falls back to plain seconds, which
        // avoids dividing by zero.
        if (r) runs.push_back({level, *r, clock > 0 ? r->time / clock : r->time});
    }
    // After an earlier fill, an empty store must still pass through here once, so that the loop
    // below unsets the old rows.
    if (runs.empty() && !filledFromStore) return;
    filledFromStore = !runs.empty();
    // Most stars first; of equal stars the run that left most of its clock unused.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        if (a.r.stars != b.r.stars) return a.r.stars > b.r.stars;
        // Full ties keep the order of the levels, lowest first, because the sort is stable.
        return a.share < b.share;
    });
    std::string name = s.GetString(AppConstants::USER_NAME);
    if (name.empty()) name = kNoName;
    for (std::size_t j = 0; j < kRows; ++j) {
        // Runs beyond the eighth are dropped; rows beyond the last run become unset, not empty.
        const bool filled = j < runs.size();
        NAMES_()[j] = filled ? TextSlot(name) : TextSlot();
        RANKS_()[j] = filled ? TextSlot(std::to_string(j + 1)) : TextSlot();
        LEVELS_()[j] = filled ? TextSlot("Level " + std::to_string(runs[j].level)) : TextSlot();
        TIMES_()[j] = filled ? TextSlot(records::FormatTime(runs[j].r.time)) : TextSlot();
        STARS_()[j] = filled ? TextSlot(records::StarText(runs[j].r.stars)) : TextSlot();
    }
}

namespace {

bool IsEmptyText(const TextSlot& s) { return s && s->empty(); }

}  // namespace

void BOARD::Start() { Refresh(); }

void BOARD::Refresh() {
    Ranking_list::FillFromStore(engine().settings());
    const Ranking_list::Slots& shared = Ranking_list::NAMES_();
    NAMES_.assign(shared.begin(), shared.end());
    // Ranks start as empty text and are numbered by row, so a row with an unset name still gets
    // its number.
    RANKS_.assign(Ranking_list::kRows, std::string());
    for (std::size_t j = 0; j < Ranking_list::kRows; ++j)
        if (!IsEmptyText(NAMES_[j])) RANKS_[j] = std::to_string(j + 1);
    SetData();
}

void BOARD::SetData() {
    for (std::size_t i = 0; i < Ranking_list::kRows; ++i) {
        // A name list shorter than the board counts as empty text for the missing rows, which
        // blanks them.
        const TextSlot name = i < NAMES_.size() ? NAMES_[i] : TextSlot(std::string());
        if (!IsEmptyText(name)) {
            const TextSlot& rank = i < RANKS_.size() ? RANKS_[i] : TextSlot();
            // For an unset name in the third row this writes "3." and leaves the name blank.
            SetRow("rank", i, rank.value_or("") + ".");
            SetRow("name", i, name.value_or(""));
            SetRow("level", i, Ranking_list::LEVELS_()[i].value_or(""));
            SetRow("time", i, Ranking_list::TIMES_()[i].value_or(""));
            SetRow("stars", i, Ranking_list::STARS_()[i].value_or(""));
        } else {
            for (const char* prefix : {"rank", "name", "level", "time", "stars"}) SetRow(prefix, i, "");
        }
    }
}

// Rows count from 0 but objects from 1, so row 0 of "time" is "time1"; a board without that object
// is skipped.
void BOARD::SetRow(const char* prefix, std::size_t row, const std::string& text) {
    if (SceneObject* o = Find(prefix + std::to_string(row + 1)))
        if (auto* label = o->GetComponent<HudText>()) label->SetText(text);
}

void BOARD::Describe(TypeInfo<BOARD>& t) {
    t.field("RANKS_", &BOARD::RANKS_)
        .field("NAMES_", &BOARD::NAMES_)
        .op("SetData", &BOARD::SetData)
        .op("Refresh", &BOARD::Refresh);
}

}  // namespace rm
