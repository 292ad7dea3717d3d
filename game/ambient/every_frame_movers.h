#pragma once
// Props driven by another behaviour that asks every frame for the same
// looping move of an object it finds by name: the tweener ignores a request
// identical to the running one, so only the first frame starts anything.
#include <span>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// What to move in one level; level 0 holds for every level. A level with no
// row asks for nothing.
struct FrameMove {
    int level;
    const char* object;  // found by name each frame
    float z;             // local z to reach
    float seconds;
    const char* loop;    // "loop" or "pingPong"
};

class EveryFrameMover : public Behaviour {
public:
    // Public so tools and benchmarks can drive rows of their own.
    explicit EveryFrameMover(std::span<const FrameMove> rows) : rows_(rows) {}
    void Update() override;

private:
    std::span<const FrameMove> rows_;
};

class CYCLEMOVE final : public EveryFrameMover {
public:
    CYCLEMOVE();
    static void Describe(TypeInfo<CYCLEMOVE>&) {}
};

class carmove2 final : public EveryFrameMover {
public:
    carmove2();
    static void Describe(TypeInfo<carmove2>&) {}
};

class carsmove1 final : public EveryFrameMover {
public:
    carsmove1();
    static void Describe(TypeInfo<carsmove1>&) {}
};

// The guidance arrow of levels 1 to 3 bobs toward its target and back.
class move final : public EveryFrameMover {
public:
    move();
    static void Describe(TypeInfo<move>&) {}
};

}  // namespace rm
