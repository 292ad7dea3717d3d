#pragma once
// Props that ask for one long turn when they start and keep it: spinning
// parts and tyres that loop for ever, and a slow dial that winds down once.
#include "game/family_row.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

struct StartSpin {
    int axis;  // 0 x, 1 y, 2 z
    float target;  // degrees, not shortened: 1080 is three turns
    float degreesPerSecond;
    const char* loop;
    bool local;
    float preTurnZ;  // degrees about its own z before asking
};

inline constexpr StartSpin kLoopRotateSpin{1, 1080, 200, "loop", true, 0};
inline constexpr StartSpin kLoopRotateKuvSpin{0, 1080, 100, "loop", true, 0};
inline constexpr StartSpin kMOVETRYESpin{0, -1080, 35, "loop", false, 0};
inline constexpr StartSpin kCartryeSpin{0, -1080, 300, "loop", false, 0};
inline constexpr StartSpin kRotationSpin{2, -15000, 20, "none", false, 5};

class StartSpinner : public Behaviour {
public:
    void Start() override;
    // Nothing authored: the turn comes with the type.
    template <class T>
    static void Describe(TypeInfo<T>&) {}

protected:
    explicit StartSpinner(const StartSpin& spin) : spin_(spin) {}

private:
    const StartSpin& spin_;
};

class LoopRotate final : public WithRow<StartSpinner, kLoopRotateSpin> {};
class LoopRotateKuv final : public WithRow<StartSpinner, kLoopRotateKuvSpin> {};
class MOVETRYE final : public WithRow<StartSpinner, kMOVETRYESpin> {};
class cartrye final : public WithRow<StartSpinner, kCartryeSpin> {};
class Rotation final : public WithRow<StartSpinner, kRotationSpin> {};

}  // namespace rm
