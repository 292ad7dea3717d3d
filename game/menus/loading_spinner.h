#pragma once
// The loading indicator: turns about its z axis, the negative way, for as
// long as it exists.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class loadingrota : public Behaviour {
public:
    void Start() override;

    static constexpr float kTarget = -1080.0f;  // degrees about z, one loop
    static constexpr float kSpeed = 100.0f;     // degrees a second

    static void Describe(TypeInfo<loadingrota>&) {}
};

}  // namespace rm
