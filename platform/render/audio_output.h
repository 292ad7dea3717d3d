#pragma once
// Plays the scene's audio sources through SDL. Each frame it compares every
// source with what it last saw: a new Play starts a voice, a stop, a disabled
// source or a switched-off object silences it, and a source that is gone
// takes its voice with it. While the engine's global audio pause is on,
// nothing plays and the voices keep their place.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/mixer.h"
#include "platform/scene/handle.h"

namespace rm {

class Scene;

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the sound device; false with a message (the game then runs silent).
    bool Open(std::string& error);
    bool open() const { return device_ != 0; }

    // Brings the voices in line with the scene's sources (scene may be null).
    void Sync(Scene* scene, bool paused);
    // Keeps the device's queue a little ahead of the frame.
    void Pump();

    Mixer& mixer() { return mixer_; }

private:
    struct Seen {
        ObjectRef object;
        unsigned plays = 0;
        std::uint64_t frame = 0;
    };
    Mixer mixer_;
    std::unordered_map<std::uint64_t, Seen> seen_;
    std::vector<float> scratch_;
    std::uint32_t device_ = 0;
    std::uint64_t frame_ = 0;
    bool paused_ = false;
    bool ownsAudio_ = false;
};

}  // namespace rm
