/*
 * Keeps parameters in a list searched by name: Param adds a missing one at 0, while Value returns
 * 0 for it and adds nothing.
 */
#include "platform/media/animator.h"

namespace rm {

Animator::Parameter& Animator::Param(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) return p;
    params_.push_back(Parameter{std::string(name), 0.0f});
    // This reference holds until a later call adds another parameter, which may move the list.
    return params_.back();
}

float Animator::Value(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return p.value;
    return 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    for (auto& p : params_) {
        if (p.name != name || p.value == 0.0f) continue;
        p.value = 0.0f;
        return true;
    }
    return false;
}

}  // namespace rm
