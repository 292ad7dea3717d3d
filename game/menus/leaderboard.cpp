/*
 * Fills the board in two steps: Start copies the shared names and numbers the rows, then SetData
 * writes both lists into the row labels. SetData is also an operation, so it can be run again
 * after the lists change.
 */
#include "game/menus/leaderboard.h"

#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {

Ranking_list::Slots& Ranking_list::RANKS_() {
    static Slots slots;
    return slots;
}

Ranking_list::Slots& Ranking_list::NAMES_() {
    static Slots slots;
    return slots;
}

namespace {

bool IsEmptyText(const TextSlot& s) { return s && s->empty(); }

}  // namespace

void BOARD::Start() {
    const Ranking_list::Slots& shared = Ranking_list::NAMES_();
    NAMES_.assign(shared.begin(), shared.end());
    RANKS_.assign(Ranking_list::kRows, std::string());
    // An unset name still gets a rank, since only a set but empty text counts as empty. With all
    // slots unset the board shows "1." to "8." beside blank names.
    for (std::size_t j = 0; j < Ranking_list::kRows; ++j)
        if (!IsEmptyText(NAMES_[j])) RANKS_[j] = std::to_string(j + 1);
    SetData();
}

void BOARD::SetData() {
    for (std::size_t i = 0; i < Ranking_list::kRows; ++i) {
        // A list shorter than eight gives empty text here, which blanks the row.
        const TextSlot name = i < NAMES_.size() ? NAMES_[i] : TextSlot(std::string());
        if (!IsEmptyText(name)) {
            const TextSlot& rank = i < RANKS_.size() ? RANKS_[i] : TextSlot();
            SetRow("rank", i, rank.value_or("") + ".");
            SetRow("name", i, name.value_or(""));
        } else {
            SetRow("rank", i, "");
            SetRow("name", i, "");
        }
    }
}

void BOARD::SetRow(const char* prefix, std::size_t row, const std::string& text) {
    // Rows count from 0 and objects from 1, so row 0 writes to "rank1"; a missing object or label
    // is skipped.
    if (SceneObject* o = Find(prefix + std::to_string(row + 1)))
        if (auto* label = o->GetComponent<HudText>()) label->SetText(text);
}

void BOARD::Describe(TypeInfo<BOARD>& t) {
    t.field("RANKS_", &BOARD::RANKS_).field("NAMES_", &BOARD::NAMES_).op("SetData", &BOARD::SetData);
}

}  // namespace rm
