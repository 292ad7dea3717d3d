/*
 * Compares the screen's level with the last one painted each frame and repaints the dots only when
 * they differ; shown_ starts at 0, so level 1 is painted too.
 */
#include "game/menus/level_page_dots.h"

#include "game/menus/level_selection.h"
#include "platform/hud/hud_image.h"
#include "platform/scene/scene_object.h"

namespace rm {

void LevelPageDots::Update() {
    SceneObject* s = selection.get();
    const levelselection* screen = s ? s->GetComponent<levelselection>() : nullptr;
    if (!screen || screen->level == shown_) return;
    shown_ = screen->level;
    for (std::size_t k = 0; k < dots.size(); ++k) {
        SceneObject* dot = dots[k].get();
        if (!dot) continue;
        // With level 3 centred, dots[2] is lit.
        const bool on = static_cast<int>(k) + 1 == shown_;
        dot->transform().SetLocalScale(Vec3(on ? litScale : 1.0f));
        if (Image* img = dot->GetComponent<Image>()) img->color = on ? lit : unlit;
    }
}

}  // namespace rm
