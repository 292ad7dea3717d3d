/*
 * Turns rows of a motion table into tween requests, with the easing and the choice of local space
 * shared by all rows of a call.
 */
#include "game/menus/menu_tweens.h"

#include "platform/scene/scene.h"

namespace rm {

void StartMenuTween(Tweener& tweens, SceneObject* object, const MenuTween& row, const MenuTweenStyle& style) {
    if (!object) return;
    const std::string_view axis = row.axis;
    const bool oneAxis = axis.size() == 1;
    TweenRequest request;
    request.kind = row.kind;
    for (int a = 0; a < 3; ++a) {
        // A one-letter axis drives just its own component, so "y" gives false, true, false; a
        // longer word such as "scale" drives all three.
        request.axis[a] = !oneAxis || axis[0] == "xyz"[a];
        request.target[a] = row.value;
    }
    request.local = style.local;
    request.duration = row.time;
    request.delay = row.delay;
    if (!ParseEase(style.ease, request.ease)) request.ease = Ease::Linear;
    tweens.Start(*object, request);
}

void StartMenuTweens(Tweener& tweens, const Scene& scene, std::span<const MenuTween> rows,
                     const MenuTweenStyle& style) {
    for (const MenuTween& row : rows) StartMenuTween(tweens, scene.Find(row.object), row, style);
}

}  // namespace rm
