/*
 * Moves the shared effect object to a finish marker and later shows it. Each "collider_bike"
 * contact repeats the placing through fx1, while the "myCar" contact enables the renderer on the
 * effect's first child, once, guarded by second.
 */
#include "game/objectives/finish_line_effect.h"

#include <cstdio>

#include "game/objectives/objective_steps.h"
#include "platform/engine/engine.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {

void collider_to_create_finish_line::OnTriggerEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "collider_bike")) {
        rank += 1;
        if (rank > 0) fx1();
    }
    if (objective_steps::Tagged(c, "myCar") && second) {
        second = false;
        SceneObject* effect = steps::FindIn(gameObject(), "FXinish");
        if (effect && effect->transform().childCount() > 0)
            steps::Enable<MeshRenderer>(&effect->transform().child(0).gameObject(), true);
    }
}

void collider_to_create_finish_line::fx1() {
    // The stored number picks the marker by name: 3 gives "finish3", and an unset value gives
    // "finish0".
    const int n = engine().settings().GetInt("levelConditions", 0);
    char name[32];
    std::snprintf(name, sizeof name, "finish%d", n);
    SceneObject* effect = steps::FindIn(gameObject(), "FXinish");
    const SceneObject* place = steps::FindIn(gameObject(), name);
    // If either object is missing, the effect stays where it was.
    if (!effect || !place) return;
    effect->transform().SetPosition(place->transform().position());
    effect->transform().SetRotation(place->transform().rotation());
}

}  // namespace rm
