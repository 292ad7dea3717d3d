// Which arrow points at which goal, by level and stage, and the turning itself.
#include "game/objectives/arrow_handler.h"

#include "game/state/game_manager.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// When a row applies beyond its level: always, by the level 5 flag, or by the
// stage within levels 8 and 9 ("other" takes every stage not named before it).
enum class When { Always, FlagClear, FlagSet, Stage, OtherStage };

struct ArrowGoal {
    int level;
    When when;
    int stage;
    const char* arrow;
    const char* goal;
    // Where the arrow points once the goal is gone (a rammed car taken off
    // the road): the goal that follows it, so the arrow never freezes on an
    // empty road.
    const char* then = nullptr;
};
constexpr ArrowGoal kArrowGoals[] = {
    {1, When::Always, 0, "1", "Collider1", "wining"},
    {2, When::Always, 0, "1", "Collider2"},
    {3, When::Always, 0, "1", "Level3"},
    {4, When::Always, 0, "1", "Level4"},
    {5, When::FlagClear, 0, "1", "Level5"},
    {5, When::FlagSet, 0, "Arrow", "Collider9"},
    {6, When::Always, 0, "1", "Level6"},
    {7, When::Always, 0, "1", "Level7"},
    {8, When::Stage, 1, "1", "Level8"},
    {8, When::Stage, 2, "1", "Collider81"},
    {8, When::OtherStage, 0, "1", "Collider82"},
    {9, When::Stage, 1, "Arrow", "Collider13"},
    {9, When::Stage, 2, "Arrow", "Collider14"},
    {9, When::Stage, 3, "Arrow", "Collider15"},
    {9, When::OtherStage, 0, "Arrow", "Collider16"},
    {10, When::Always, 0, "Arrow", "Collider17"},
};

bool Applies(const ArrowGoal& row, const GameManager& g) {
    if (row.level != g.i_CurrentLevel) return false;
    switch (row.when) {
        case When::Always: return true;
        case When::FlagClear: return !g.ARROW;
        case When::FlagSet: return g.ARROW;
        case When::Stage: return g.i == row.stage;
        case When::OtherStage: return true;  // reached only when no stage row before it applied
    }
    return false;
}

}  // namespace

void ArrowHandler::Update() {
    const GameManager& g = GameManager::Instance();
    const SceneObject* own = arrow.get();
    if (g.i_GameMode != 1 || !own || !own->activeSelf() || !g.b_IsTimeEnable) return;
    for (const ArrowGoal& row : kArrowGoals) {
        if (!Applies(row, g)) continue;
        const Scene& scene = gameObject().scene();
        SceneObject* pointer = scene.Find(row.arrow);
        const SceneObject* goal = scene.Find(row.goal);
        if (!goal && row.then) goal = scene.Find(row.then);
        if (pointer && goal) pointer->transform().LookAt(goal->transform().position());
        return;
    }
}

void ArrowLookAt::Update() {
    if (const SceneObject* p = point.get()) transform().LookAt(p->transform().position());
}

}  // namespace rm
