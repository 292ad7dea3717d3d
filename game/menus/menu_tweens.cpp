#include "game/menus/menu_tweens.h"

#include "platform/scene/scene.h"

namespace rm {

void StartMenuTween(Tweener& tweens, SceneObject* object, const MenuTween& row, const MenuTweenStyle& style) {
    if (!object) return;
    const std::string_view axis = row.axis;
    const bool oneAxis = axis.size() == 1;
    TweenSpec spec;
    spec.kind = row.kind;
    for (int a = 0; a < 3; ++a) {
        spec.axis[a] = !oneAxis || axis[0] == "xyz"[a];
        spec.target[a] = row.value;
    }
    spec.local = style.local;
    spec.duration = row.time;
    spec.delay = row.delay;
    if (!ParseEase(style.ease, spec.ease)) spec.ease = Ease::Linear;
    tweens.Start(*object, spec);
}

void StartMenuTweens(Tweener& tweens, const Scene& scene, std::span<const MenuTween> rows,
                     const MenuTweenStyle& style) {
    for (const MenuTween& row : rows) StartMenuTween(tweens, scene.Find(row.object), row, style);
}

}  // namespace rm
