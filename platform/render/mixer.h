#pragma once
// Mixes the playing voices into one mono stream. It runs on the main thread:
// the window pulls a few milliseconds ahead each frame and queues them, so
// no audio callback thread ever touches game state.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rm {

class Mixer {
public:
    explicit Mixer(int sampleRate);

    // Starts (or restarts) the voice with this key; an unknown sound is
    // reported once and stays silent.
    void Start(std::uint64_t key, std::string_view sound, float volume, bool loop);
    void Stop(std::uint64_t key);
    void SetVolume(std::uint64_t key, float volume);
    void StopAll() { voices_.clear(); }
    bool Playing(std::uint64_t key) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Fills `frames` samples; finished one-shot voices drop out.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::uint64_t key;
        const std::vector<float>* samples;
        std::size_t position;
        float volume;
        bool loop;
    };
    std::unordered_map<std::string, std::vector<float>> sounds_;
    std::vector<std::string> reported_;
    std::vector<Voice> voices_;
};

}  // namespace rm
