#pragma once
// Small contact reactions of level props: a prop that spins when it hits a
// jump, and a gate that snaps between two angles while something pushes it.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class newhadel : public Behaviour {
public:
    void OnCollisionEnter(const Contact& c) override;
    static void Describe(TypeInfo<newhadel>&) {}
};

class collisionmove : public Behaviour {
public:
    void OnCollisionEnter(const Contact& c) override { Push(c); }
    void OnCollisionStay(const Contact& c) override { Push(c); }
    static void Describe(TypeInfo<collisionmove>&) {}

private:
    void Push(const Contact& c);
};

}  // namespace rm
