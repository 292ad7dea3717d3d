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

// Each voice plays in a group whose gain the player sets (options): the
// master gain scales every group.
enum class SoundGroup { Effects, Music };

class Mixer {
public:
    explicit Mixer(int sampleRate);

    // Starts (or restarts) the voice with this key; an unknown sound is
    // reported once and stays silent.
    void Start(std::uint64_t key, std::string_view sound, float volume, bool loop,
               SoundGroup group = SoundGroup::Effects);
    void Stop(std::uint64_t key);
    void SetVolume(std::uint64_t key, float volume);
    void StopAll() { voices_.clear(); }
    bool Playing(std::uint64_t key) const;
    // Gains from 0 to 1 (anything outside is held to it); a voice sounds at
    // its volume x its group's gain x the master gain, from the next Mix on.
    void SetGains(float master, float music, float effects);
    float GainOf(SoundGroup group) const;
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
        SoundGroup group;
    };
    float master_ = 1.0f, music_ = 1.0f, effects_ = 1.0f;
    std::unordered_map<std::string, std::vector<float>> sounds_;
    std::vector<std::string> reported_;
    std::vector<Voice> voices_;
};

}  // namespace rm
