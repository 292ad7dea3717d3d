#pragma once
// The game's sounds, synthesised at start-up rather than loaded: "engine"
// (a looping hum), "click", "win" (a short jingle), "crash", "horn", "coin",
// "fail", "whoosh", "splash". Mono float samples in -1..1.
#include <span>
#include <string_view>
#include <vector>

namespace rm {

inline constexpr int kSampleRate = 44100;

std::span<const std::string_view> SoundNames();
// The group a sound plays in unless its source says otherwise: the win
// jingle is the game's music, everything else an effect.
bool IsMusic(std::string_view name);
// Empty for a name that is not one of the above.
std::vector<float> SynthesizeSound(std::string_view name, int sampleRate = kSampleRate);

}  // namespace rm
