/*
 * Computes short mono sounds from sine waves, square waves and filtered noise. SynthesizeSound
 * looks a name up in kSounds, runs its function at the given sample rate and clamps the result.
 * Tonal sounds mix notes into a silent buffer through Tone, while the others fill theirs sample by
 * sample. Nothing is cached, so each call computes the samples again.
 */
#include "platform/render/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace rm {

namespace {

constexpr float kTau = 6.28318530718f;

// A xorshift generator giving values from about -1 to 1. The state must not be zero, or it would
// stay zero; the fixed seed makes a noise sound identical on every run.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<float> Buffer(float seconds, int rate) { return std::vector<float>(static_cast<std::size_t>(seconds * rate)); }

// A note with a quick attack and an exponential tail.
void Tone(std::vector<float>& out, int rate, float start, float length, float freq, float gain, float harmonics) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto n = static_cast<std::size_t>(length * rate);
    // Notes are added to what is there, so they may overlap, and a note running past the buffer is
    // cut off.
    for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The attack takes 5 ms, which avoids a click; the tail scales with the length, so any
        // note ends near exp(-5), under 1 percent.
        const float env = std::min(1.0f, t * 200.0f) * std::exp(-t * 5.0f / length);
        const float p = kTau * freq * t;
        out[first + i] += gain * env * (std::sin(p) + harmonics * std::sin(2 * p) * 0.5f + harmonics * std::sin(3 * p) * 0.25f);
    }
}

std::vector<float> Engine(int rate) {
    // Exactly one second, and every partial a whole number of hertz, so the loop has no seam.
    auto out = Buffer(1.0f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float wobble = 1.0f + 0.15f * std::sin(kTau * 6 * t);
        float s = 0;
        for (int h = 1; h <= 6; ++h) s += std::sin(kTau * 55.0f * h * t) / (h * 1.3f);
        // Even if all six partials peaked together the result would stay below 0.7, so the clamp
        // never bends the hum.
        out[i] = 0.32f * s * wobble;
    }
    return out;
}

std::vector<float> Click(int rate) {
    auto out = Buffer(0.06f, rate);
    Tone(out, rate, 0, 0.06f, 1800, 0.6f, 0.3f);
    return out;
}

std::vector<float> Win(int rate) {
    auto out = Buffer(1.3f, rate);
    constexpr std::array<float, 5> notes{523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f};
    for (std::size_t i = 0; i < notes.size(); ++i) Tone(out, rate, 0.12f * i, 0.5f, notes[i], 0.35f, 0.4f);
    // The closing chord would end at 1.32 s in a 1.3 s buffer; the lost 20 ms are already below 1
    // percent of its level.
    Tone(out, rate, 0.62f, 0.7f, 1046.5f, 0.3f, 0.4f);
    Tone(out, rate, 0.62f, 0.7f, 1318.5f, 0.25f, 0.3f);
    return out;
}

std::vector<float> Crash(int rate) {
    auto out = Buffer(0.9f, rate);
    Noise noise;
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // A simple low-pass: low moves 8 percent of the way to each new noise value. The step is
        // per sample, so another rate shifts the tone of the rumble.
        low += (noise.Next() - low) * 0.08f;
        out[i] = (0.5f * low * 6 + 0.25f * noise.Next()) * std::exp(-t * 5.0f) + 0.3f * std::sin(kTau * 60 * t) * std::exp(-t * 9);
    }
    return out;
}

std::vector<float> Horn(int rate) {
    auto out = Buffer(0.6f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Rises over 25 ms and falls over the last 33 ms; the 0.6 must match the buffer's length
        // or the horn ends abruptly.
        const float env = std::min(1.0f, t * 40) * std::min(1.0f, (0.6f - t) * 30);
        const float a = std::sin(kTau * 415 * t) > 0 ? 1.0f : -1.0f;
        const float b = std::sin(kTau * 523 * t) > 0 ? 1.0f : -1.0f;
        out[i] = 0.18f * env * (a + b);
    }
    return out;
}

std::vector<float> Coin(int rate) {
    auto out = Buffer(0.35f, rate);
    Tone(out, rate, 0, 0.1f, 987.8f, 0.4f, 0.2f);
    Tone(out, rate, 0.08f, 0.27f, 1318.5f, 0.4f, 0.2f);
    return out;
}

std::vector<float> Fail(int rate) {
    auto out = Buffer(1.0f, rate);
    constexpr std::array<float, 3> notes{392.0f, 329.6f, 261.6f};
    for (std::size_t i = 0; i < notes.size(); ++i) Tone(out, rate, 0.22f * i, 0.45f, notes[i], 0.35f, 0.6f);
    return out;
}

std::vector<float> Whoosh(int rate) {
    auto out = Buffer(0.5f, rate);
    Noise noise;
    float band = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Over the half second the sine runs through half a turn, so the filter step goes from
        // 0.02 to 0.22 at 0.25 s and back.
        const float cut = 0.02f + 0.2f * std::sin(kTau * t);   // opens and closes
        band += (noise.Next() - band) * cut;
        out[i] = band * 0.9f * std::sin(3.14159f * t / 0.5f);
    }
    return out;
}

std::vector<float> Splash(int rate) {
    auto out = Buffer(0.8f, rate);
    Noise noise;
    float band = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        band += (noise.Next() - band) * 0.3f;
        out[i] = band * 0.7f * std::exp(-t * 4.5f) * std::min(1.0f, t * 60);
    }
    return out;
}

using Synth = std::vector<float> (*)(int);
struct Named {
    std::string_view name;
    Synth make;
};
// A new sound needs its function and a row here; SoundNames follows by itself, as kNames is built
// from this table.
constexpr Named kSounds[] = {
    {"engine", Engine}, {"click", Click}, {"win", Win},   {"crash", Crash},   {"horn", Horn},
    {"coin", Coin},     {"fail", Fail},   {"whoosh", Whoosh}, {"splash", Splash},
};
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kSounds)> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = kSounds[i].name;
    return a;
}();

}  // namespace

std::span<const std::string_view> SoundNames() { return kNames; }

bool IsMusic(std::string_view name) { return name == "win"; }

std::vector<float> SynthesizeSound(std::string_view name, int rate) {
    for (const Named& s : kSounds)
        if (s.name == name) {
            auto out = s.make(rate);
            // Overlapping notes and boosted noise can add up beyond 1, so the promised range is
            // enforced here for every sound.
            for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
            return out;
        }
    return {};
}

}  // namespace rm
