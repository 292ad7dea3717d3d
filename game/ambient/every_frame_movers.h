#pragma once
// Props driven by another behaviour that asks every frame for the same
// looping move of an object it finds by name: the tweener ignores a request
// identical to the running one, so only the first frame starts anything.
#include <span>
#include <string_view>

#include "game/family_row.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// What to move in one level; level 0 holds for every level. A level with no
// row asks for nothing.
struct FrameMove {
    int level;
    std::string_view object;  // found by name each frame
    float z;                  // local z to reach
    float seconds;
    std::string_view loop;    // "loop" or "pingPong"
};

inline constexpr FrameMove kCycleMove[] = {{0, "Model_Truck", 208, 90, "loop"}};
inline constexpr FrameMove kCarMove2[] = {{0, "Car_7", 210, 25, "loop"}};
inline constexpr FrameMove kCarsMove1[] = {{0, "Car_6", 460.5f, 15, "loop"}};
inline constexpr FrameMove kArrowBob[] = {
    {1, "arrow1", -180, 1, "pingPong"},
    {2, "arrow2", 99, 1, "pingPong"},
    {3, "arrow3", -415, 1, "pingPong"},
};

class EveryFrameMover : public Behaviour {
public:
    // Public so tools and benchmarks can drive rows of their own.
    explicit EveryFrameMover(std::span<const FrameMove> rows) : rows_(rows) {}
    void Update() override;
    // Nothing authored: the rows come with the type.
    template <class T>
    static void Describe(TypeInfo<T>&) {}

private:
    std::span<const FrameMove> rows_;
};

class CYCLEMOVE final : public WithRow<EveryFrameMover, kCycleMove> {};
class carmove2 final : public WithRow<EveryFrameMover, kCarMove2> {};
class carsmove1 final : public WithRow<EveryFrameMover, kCarsMove1> {};
// The guidance arrow of levels 1 to 3 bobs toward its target and back.
class move final : public WithRow<EveryFrameMover, kArrowBob> {};

}  // namespace rm
