#pragma once
// Props that turn at a steady rate about their own axes, on game time, so a
// frozen game stops them: three fixed spinners and one whose rate is authored.
#include "game/family_row.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// A fixed turn rate in degrees a second about each local axis.
class FixedSpinner : public Behaviour {
public:
    void Update() override;
    // Nothing authored: the rate comes with the type.
    template <class T>
    static void Describe(TypeInfo<T>&) {}

protected:
    explicit FixedSpinner(const Vec3& degreesPerSecond) : rate_(degreesPerSecond) {}

private:
    Vec3 rate_;
};

// Half a turn a second about local z, y and x.
inline constexpr Vec3 kRotateScriptRate{0, 0, 90 * 2};
inline constexpr Vec3 kStopRotationRate{0, 180, 0};
inline constexpr Vec3 kTyreRotationRate{180, 0, 0};

class RotateScript final : public WithRow<FixedSpinner, kRotateScriptRate> {};
class StopRotation final : public WithRow<FixedSpinner, kStopRotationRate> {};
class TyreRotation final : public WithRow<FixedSpinner, kTyreRotationRate> {};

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
