/*
 * Keeps a table of synthesized sounds and a list of playing voices, and sums those voices into a
 * sample buffer on request. Voices are found by the caller's key and point into the table, which
 * is filled in the constructor and not changed afterwards, so the pointers stay good.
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

void Mixer::Start(std::uint64_t key, std::string_view sound, float volume, bool loop) {
    // Stopping first leaves at most one voice per key, and silences the key even if the new sound
    // is unknown.
    Stop(key);
    auto it = sounds_.find(std::string(sound));
    if (it == sounds_.end() || it->second.empty()) {
        if (!sound.empty() && std::find(reported_.begin(), reported_.end(), sound) == reported_.end()) {
            std::fprintf(stderr, "audio: no sound called %s; it stays silent\n", Quoted(sound).c_str());
            reported_.emplace_back(sound);
        }
        return;
    }
    voices_.push_back({key, &it->second, 0, std::clamp(volume, 0.0f, 1.0f), loop});
}

void Mixer::Stop(std::uint64_t key) {
    std::erase_if(voices_, [key](const Voice& v) { return v.key == key; });
}

void Mixer::SetVolume(std::uint64_t key, float volume) {
    for (Voice& v : voices_)
        if (v.key == key) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::Playing(std::uint64_t key) const {
    return std::any_of(voices_.begin(), voices_.end(), [key](const Voice& v) { return v.key == key; });
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so a loop wraps inside a buffer: three samples over five
            // frames play 0, 1, 2, 0, 1.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume;
        }
    }
    // A one-shot that ended exactly on the last frame goes now, so Playing is false at once.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // A soft limit keeps several loud voices from clipping harshly.
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace rm
