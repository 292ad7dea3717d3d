/*
 * Synthesizes every named sound up front and sums the playing ones into a mono buffer. Start adds
 * a voice that points into the sound table, and Mix moves each voice's own position on, so a sound
 * continues where the last buffer ended. Keys are unique among voices because Start stops the old
 * one first.
 */
#include "platform/render/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/printable.h"
#include "platform/render/sounds.h"

namespace rm {

Mixer::Mixer(int sampleRate) {
    for (std::string_view name : SoundNames()) sounds_.emplace(std::string(name), SynthesizeSound(name, sampleRate));
    voices_.reserve(32);
}

void Mixer::Start(std::uint64_t key, std::string_view sound, float volume, bool loop, SoundGroup group) {
    Stop(key);
    auto it = sounds_.find(std::string(sound));
    if (it == sounds_.end() || it->second.empty()) {
        if (!sound.empty() && std::find(reported_.begin(), reported_.end(), sound) == reported_.end()) {
            std::fprintf(stderr, "audio: no sound called %s; it stays silent\n", Quoted(sound).c_str());
            reported_.emplace_back(sound);
        }
        return;
    }
    // The pointer stays good because sounds_ is filled in the constructor and not changed
    // afterwards.
    voices_.push_back({key, &it->second, 0, std::clamp(volume, 0.0f, 1.0f), loop, group});
}

void Mixer::Stop(std::uint64_t key) {
    std::erase_if(voices_, [key](const Voice& v) { return v.key == key; });
}

void Mixer::SetVolume(std::uint64_t key, float volume) {
    for (Voice& v : voices_)
        if (v.key == key) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetGains(float master, float music, float effects) {
    // NaN fails every comparison: held to silence rather than let through.
    const auto held = [](float g) { return g >= 0.0f ? std::min(g, 1.0f) : 0.0f; };
    master_ = held(master);
    music_ = held(music);
    effects_ = held(effects);
}

float Mixer::GainOf(SoundGroup group) const { return master_ * (group == SoundGroup::Music ? music_ : effects_); }

bool Mixer::Playing(std::uint64_t key) const {
    return std::any_of(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.key == key; });
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        // Worked out once per buffer: volume 0.8, group gain 0.5 and master 0.5 give 0.2.
        const float level = v.volume * GainOf(v.group);
        for (int i = 0; i < frames; ++i) {
            // A loop may end a buffer exactly on its last sample; it then wraps here on the next
            // call. Start turned empty sounds away, so index 0 exists after the wrap.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * level;
        }
    }
    // Erasing waits until here because the loop above is still walking voices_.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // A soft limit keeps several loud voices from clipping harshly.
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace rm
