#pragma once
// A recorded ride: the ridden body's pose every few fixed steps from GO!,
// with the level's stamp it was ridden on and how long the run took. It
// travels through the settings store as one text value: a small binary
// record in base64, so the store keeps plain text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rm {

struct GhostPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

struct GhostTrack {
    // Ten minutes at ten samples a second and then some: no level runs that
    // long, so a count past it can only come from a damaged record.
    static constexpr std::uint32_t kMaxSamples = 8000;
    static constexpr std::uint32_t kMaxStepsPerSample = 600;

    std::uint32_t stamp = 0;           // the level's stamp when it was ridden
    float fixedStep = 0.03f;           // seconds of one fixed step
    std::uint32_t stepsPerSample = 1;  // a sample every this many fixed steps
    std::uint32_t runSteps = 0;        // fixed steps from GO! to the win
    std::vector<GhostPose> samples;    // samples[i] is the pose after i * stepsPerSample steps

    float runSeconds() const { return static_cast<float>(runSteps) * fixedStep; }
    // The pose after `steps` fixed steps from GO!: a sample itself on a sample
    // step, between two samples otherwise, the last one once the ride is over.
    // Needs at least one sample.
    GhostPose At(std::uint32_t steps) const;
};

// The stored text of a track.
std::string EncodeGhost(const GhostTrack& track);

struct GhostDecoded {
    std::optional<GhostTrack> track;
    std::string refusal;  // why there is no track, in plain words
};
// Reads a stored track; a record that is not whole and sound, or that was
// ridden on another stamp than `stamp`, is refused with the reason.
GhostDecoded DecodeGhost(std::string_view text, std::uint32_t stamp);

// The store's key of level n's recording.
std::string GhostKey(int level);

}  // namespace rm
