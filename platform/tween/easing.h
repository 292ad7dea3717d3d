#pragma once
// Penner easing curves under their usual names, plus spring and punch.
#include <string_view>

namespace rm {

enum class Ease {
    Linear,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    Spring,
    Punch,
};

// Progress of the curve at t in [0, 1]; 0 at t=0 and 1 at t=1 for every curve
// but punch, which starts and ends at 0 (it shakes about the start value).
float Evaluate(Ease e, float t);
// Interpolated value from start to end at t along the curve.
float EaseValue(Ease e, float start, float end, float t);
// start..end at progress p (as Evaluate returns it), landing exactly on end at
// p = 1 so a finished tween sits on its target.
inline float Mix(float start, float end, float p) { return p == 1.0f ? end : start + (end - start) * p; }

// Matches "easeInOutQuad", "easeinoutquad", "EASEINOUTQUAD" alike.
bool ParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease e);

}  // namespace rm
