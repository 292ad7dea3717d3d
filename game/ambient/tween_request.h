#pragma once
// The one place the ambient props hand their requests to the tweener, so a
// table row can name the kind of tween it wants.
#include "platform/tween/tweener.h"

namespace rm {

inline void RequestTween(Tweener& tw, TweenKind kind, SceneObject& obj, TweenOptions opts) {
    switch (kind) {
        case TweenKind::Move: tw.MoveTo(obj, opts); break;
        case TweenKind::Rotate: tw.RotateTo(obj, opts); break;
        case TweenKind::Scale: tw.ScaleTo(obj, opts); break;
    }
}

// The option name of one axis.
inline const char* AxisName(int axis) { return axis == 0 ? "x" : axis == 1 ? "y" : "z"; }

}  // namespace rm
