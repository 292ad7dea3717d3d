/*
 * Fills the title, mission and goal text meshes once, at start, from the current level number; a
 * handle that is empty, or whose object has no TextMesh, is passed over.
 */
#include "game/levelrun/level_brief.h"

#include "game/state/game_manager.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {
void SetText(const ObjectRef& r, const std::string& text) {
    if (SceneObject* o = r.get())
        if (auto* t = o->GetComponent<TextMesh>()) t->text = text;
}
}  // namespace

void LevelBrief::Start() {
    const int level = GameManager::Instance().i_CurrentLevel;
    SetText(title, "Level " + std::to_string(level));
    // Level 0 would otherwise wrap to a huge index in the unsigned cast below.
    if (level < 1) return;
    const auto i = static_cast<std::size_t>(level - 1);
    // Each list has its own length check, so a level beyond one list's end leaves that mesh's text
    // as it was.
    if (i < lines.size()) SetText(mission, lines[i]);
    if (i < goals.size()) SetText(goal, goals[i]);
}

void LevelBrief::Describe(TypeInfo<LevelBrief>& t) {
    t.field("title", &LevelBrief::title).field("mission", &LevelBrief::mission).field("lines", &LevelBrief::lines)
        .field("goal", &LevelBrief::goal).field("goals", &LevelBrief::goals);
}

}  // namespace rm
