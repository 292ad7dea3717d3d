#pragma once
// Animator parameters by name: booleans, integers, floats and triggers that
// the game sets and animated objects read, plus the state it was told to play.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Animator : public Component {
public:
    std::string state;  // the state playing now; authored as the entry state

    void SetBool(std::string_view name, bool v) { Param(name).value = v ? 1.0f : 0.0f; }
    bool GetBool(std::string_view name) const { return Value(name) != 0.0f; }
    void SetInteger(std::string_view name, int v) { Param(name).value = static_cast<float>(v); }
    int GetInteger(std::string_view name) const { return static_cast<int>(Value(name)); }
    void SetFloat(std::string_view name, float v) { Param(name).value = v; }
    float GetFloat(std::string_view name) const { return Value(name); }
    // A trigger stays set until something consumes it.
    void SetTrigger(std::string_view name) { Param(name).value = 1.0f; }
    void ResetTrigger(std::string_view name) { Param(name).value = 0.0f; }
    // True once per SetTrigger.
    bool ConsumeTrigger(std::string_view name);
    void Play(std::string_view stateName) { state = stateName; }

    static void Describe(TypeInfo<Animator>& t) { t.field("state", &Animator::state); }

private:
    struct Parameter {
        std::string name;
        float value = 0;
    };
    Parameter& Param(std::string_view name);
    float Value(std::string_view name) const;
    std::vector<Parameter> params_;  // few per animator: a short list beats a map
};

}  // namespace rm
