/*
 * Writes the stored records into the menus' texts and opens and closes the board. The level labels
 * and the star total are written once, in Start, from the engine's settings, so these behaviours
 * do not follow a record that changes afterwards. The board is instead told to refresh each time
 * its panel opens.
 */
#include "game/menus/record_views.h"

#include "game/levelrun/records.h"
#include "game/levelrun/scene_steps.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// The position in the list gives the level, so an empty reference must keep its place: items[0] is
// level 1. An item without a "Record" child or a text on it is skipped.
void Label(const std::vector<ObjectRef>& items, const Settings& s) {
    for (std::size_t k = 0; k < items.size(); ++k) {
        SceneObject* item = items[k].get();
        Transform* slot = item ? item->transform().Find("Record") : nullptr;
        HudText* text = slot ? slot->gameObject().GetComponent<HudText>() : nullptr;
        if (!text) continue;
        const auto r = records::Read(s, static_cast<int>(k) + 1);
        text->SetText(r ? records::StarText(r->stars) + "  " + records::FormatTime(r->time) : std::string());
    }
}

}  // namespace

void LevelRecordLabels::Start() {
    const Settings& s = engine().settings();
    Label(cards, s);
    Label(carousel, s);
}

void LevelRecordLabels::Describe(TypeInfo<LevelRecordLabels>& t) {
    t.field("cards", &LevelRecordLabels::cards).field("carousel", &LevelRecordLabels::carousel);
}

void StarTotal::Start() {
    if (auto* text = gameObject().GetComponent<HudText>())
        text->SetText("\u2605 " + std::to_string(records::TotalStars(engine().settings())) + "/" +
                      std::to_string(records::MostTotalStars()));
}

void BoardPanel::Open() {
    steps::SetActive(panel, true);
    if (SceneObject* b = board.get()) b->SendMessage("Refresh");
}

void BoardPanel::Close() { steps::SetActive(panel, false); }

void BoardPanel::Describe(TypeInfo<BoardPanel>& t) {
    t.field("panel", &BoardPanel::panel)
        .field("board", &BoardPanel::board)
        .op("Open", &BoardPanel::Open)
        .op("Close", &BoardPanel::Close);
}

}  // namespace rm
