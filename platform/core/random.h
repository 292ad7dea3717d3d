#pragma once
// The game's seeded random source; one per engine so a seed repeats a run.
#include <cstdint>
#include <random>

namespace rm {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace rm
