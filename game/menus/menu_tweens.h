#pragma once
// Menu motion as tables: each row one tween of a named object, started
// together. A row names its axis ("x", "y", "z") or all three at once
// ("position", "rotation", "scale").
#include <span>
#include <string_view>

#include "platform/tween/tweener.h"

namespace rm {

class Scene;
class SceneObject;

struct MenuTween {
    const char* object;
    TweenKind kind;
    const char* axis;
    float value;
    float time;
    float delay = 0;
};

struct MenuTweenStyle {
    std::string_view ease;
    bool local;
};

// Starts one row on that object; a missing object leaves it undone.
void StartMenuTween(Tweener& tweens, SceneObject* object, const MenuTween& row, const MenuTweenStyle& style);
// Starts every row on the first active object of its name.
void StartMenuTweens(Tweener& tweens, const Scene& scene, std::span<const MenuTween> rows,
                     const MenuTweenStyle& style);

}  // namespace rm
