#pragma once
// Props that turn at a steady rate about their own axes, on game time, so a
// frozen game stops them: three fixed spinners and one whose rate is authored.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// A fixed turn rate in degrees a second about each local axis.
class FixedSpinner : public Behaviour {
public:
    void Update() override;

protected:
    explicit FixedSpinner(const Vec3& degreesPerSecond) : rate_(degreesPerSecond) {}

private:
    Vec3 rate_;
};

// Each spins about one local axis: z, y and x, at half a turn a second.
class RotateScript final : public FixedSpinner {
public:
    RotateScript();
    static void Describe(TypeInfo<RotateScript>&) {}
};

class StopRotation final : public FixedSpinner {
public:
    StopRotation();
    static void Describe(TypeInfo<StopRotation>&) {}
};

class TyreRotation final : public FixedSpinner {
public:
    TyreRotation();
    static void Describe(TypeInfo<TyreRotation>&) {}
};

class Rotator : public Behaviour {
public:
    Vec3 dir{0, 0, 0};  // degrees a second per unit of speed about x, y, z
    float speed = 100;
    ObjectRef target;   // its own object, taken when it starts

    void Start() override;
    void Update() override;
    static void Describe(TypeInfo<Rotator>& t) {
        t.field("dir", &Rotator::dir).field("speed", &Rotator::speed).field("target", &Rotator::target);
    }
};

}  // namespace rm
