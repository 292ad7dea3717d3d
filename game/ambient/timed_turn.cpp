/*
 * Checks the authored strings and numbers one after another and, when they all pass, sends a
 * single local rotation to the tweener. The first value that fails is reported on stderr with the
 * object's path, and Start then returns without asking for a turn. No state is kept here
 * afterwards, since the options carry all that the request needs.
 */
#include "game/ambient/timed_turn.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// Ignores ASCII case, so "Speed" matches "speed"; the second argument must already be lower case,
// as only the first is converted.
bool Same(const std::string& a, const char* lower) {
    std::size_t i = 0;
    for (; i < a.size() && lower[i]; ++i) {
        const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lower[i]) return false;
    }
    // Both strings must end together, or "tim" would pass for "time".
    return i == a.size() && !lower[i];
}

// An authoring mistake turns nothing, and says where it is.
void Refuse(const SceneObject& obj, const char* field, const std::string& value, const char* wanted) {
    std::fprintf(stderr, "moveTOO on \"%s\": %s \"%s\" is not %s; it does not turn\n", obj.path().c_str(), field,
                 value.c_str(), wanted);
}

}  // namespace

void moveTOO::Start() {
    const char* axisOption = Same(axis, "x") ? "x" : Same(axis, "y") ? "y" : Same(axis, "z") ? "z" : nullptr;
    if (!axisOption) return Refuse(gameObject(), "axis", axis, "x, y or z");
    const bool bySpeed = Same(timeOrSpeed, "speed");
    if (!bySpeed && !Same(timeOrSpeed, "time")) return Refuse(gameObject(), "timeOrSpeed", timeOrSpeed, "time or speed");
    // The negated comparison refuses NaN as well, since NaN compares false with everything. A time
    // of 0 is accepted further down, a speed of 0 is not.
    if (bySpeed && !(ThatValueTime > 0))
        return Refuse(gameObject(), "ThatValueTime", std::to_string(ThatValueTime), "a speed above 0");
    if (!(std::isfinite(ThatValueTime) && ThatValueTime >= 0))
        return Refuse(gameObject(), "ThatValueTime", std::to_string(ThatValueTime), "a finite time of 0 or more");
    if (!(std::isfinite(delay) && delay >= 0))
        return Refuse(gameObject(), "delay", std::to_string(delay), "a finite time of 0 or more");
    if (!std::isfinite(value)) return Refuse(gameObject(), "value", std::to_string(value), "a finite angle");
    engine().tweens().RotateTo(gameObject(), {{axisOption, value},
                                              {bySpeed ? "speed" : "time", ThatValueTime},
                                              {"delay", delay},
                                              {"easetype", "linear"},
                                              {"looptype", "none"},
                                              {"islocal", true}});
}

}  // namespace rm
