#pragma once
// Props that ask for one long turn when they start and keep it: spinning
// parts and tyres that loop for ever, and a slow dial that winds down once.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

struct StartSpin;

class StartSpinner : public Behaviour {
public:
    void Start() override;

protected:
    explicit StartSpinner(const StartSpin& spin) : spin_(spin) {}

private:
    const StartSpin& spin_;
};

class LoopRotate final : public StartSpinner {
public:
    LoopRotate();
    static void Describe(TypeInfo<LoopRotate>&) {}
};

class LoopRotateKuv final : public StartSpinner {
public:
    LoopRotateKuv();
    static void Describe(TypeInfo<LoopRotateKuv>&) {}
};

class MOVETRYE final : public StartSpinner {
public:
    MOVETRYE();
    static void Describe(TypeInfo<MOVETRYE>&) {}
};

class cartrye final : public StartSpinner {
public:
    cartrye();
    static void Describe(TypeInfo<cartrye>&) {}
};

class Rotation final : public StartSpinner {
public:
    Rotation();
    static void Describe(TypeInfo<Rotation>&) {}
};

}  // namespace rm
