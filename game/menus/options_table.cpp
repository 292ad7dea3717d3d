/*
 * Keeps the option rows in one fixed table, with the arithmetic that moves their values. A slider
 * row points at a float of PlayerOptions and carries its range; a choice row leaves that pointer
 * null and uses a getter and setter that turn the option into an index of its words. The functions
 * on values and indices only return a result, so storing it is up to the caller.
 */
#include "game/menus/options_table.h"

#include <algorithm>
#include <cmath>

namespace rm {

namespace {

// A word's place is the index its getter returns and its setter takes, so words and conversions
// must change together.
constexpr std::string_view kQualityWords[] = {"AUTO", "LOW", "HIGH"};
constexpr std::string_view kSideWords[] = {"LEFT", "RIGHT"};
constexpr std::string_view kOffOnWords[] = {"OFF", "ON"};

int GetQuality(const PlayerOptions& o) { return static_cast<int>(o.quality); }
// The cast would take any number, so the index is held first: -1 becomes 0 and 7 becomes 2.
void SetQuality(PlayerOptions& o, int i) { o.quality = static_cast<QualityChoice>(std::clamp(i, 0, 2)); }
int GetSide(const PlayerOptions& o) { return o.steerOnRight ? 1 : 0; }
void SetSide(PlayerOptions& o, int i) { o.steerOnRight = i == 1; }
int GetGhost(const PlayerOptions& o) { return o.ghost ? 1 : 0; }
void SetGhost(PlayerOptions& o, int i) { o.ghost = i == 1; }

using K = OptionRow::Kind;
const OptionRow kRows[] = {
    {"master", "VOLUME", K::Slider, &PlayerOptions::masterVolume, kVolumeRange},
    {"music", "MUSIC", K::Slider, &PlayerOptions::musicVolume, kVolumeRange},
    {"effects", "EFFECTS", K::Slider, &PlayerOptions::effectsVolume, kVolumeRange},
    {"quality", "PICTURE", K::Choice, nullptr, {}, kQualityWords, GetQuality, SetQuality},
    {"steering", "STEERING", K::Choice, nullptr, {}, kSideWords, GetSide, SetSide},
    {"controls", "BUTTON SIZE", K::Slider, &PlayerOptions::controlsSize, kControlsSizeRange},
    {"camera", "CAMERA", K::Slider, &PlayerOptions::cameraDistance, kCameraDistanceRange},
    {"ghost", "GHOST", K::Choice, nullptr, {}, kOffOnWords, GetGhost, SetGhost},
};

}  // namespace

std::span<const OptionRow> OptionRows() { return kRows; }

const OptionRow* FindOptionRow(std::string_view name) {
    for (const OptionRow& r : kRows)
        if (r.name == name) return &r;
    return nullptr;
}

float SteppedValue(const OptionRow& row, float value, int steps) {
    const OptionRange& r = row.range;
    // Snaps to the nearest grid point before stepping. With lo 0 and step 0.1, a value of 0.34
    // moved by one step gives 3 + 1, so 0.4.
    const float onGrid = std::round((value - r.lo) / r.step) + static_cast<float>(steps);
    return std::clamp(r.lo + onGrid * r.step, r.lo, r.hi);
}

float ValueAt(const OptionRow& row, float fraction) {
    const OptionRange& r = row.range;
    const float v = r.lo + std::clamp(fraction, 0.0f, 1.0f) * (r.hi - r.lo);
    // Hundredths: a finger cannot place it finer, and the store keeps it short.
    return std::clamp(std::round(v * 100.0f) / 100.0f, r.lo, r.hi);
}

float FractionOf(const OptionRow& row, float value) {
    const OptionRange& r = row.range;
    // An empty range gives 0 rather than a division by zero.
    return r.hi > r.lo ? std::clamp((value - r.lo) / (r.hi - r.lo), 0.0f, 1.0f) : 0.0f;
}

int SteppedChoice(const OptionRow& row, int index, int steps) {
    const int last = static_cast<int>(row.choices.size()) - 1;
    // With no words, last is -1; raising it to 0 keeps the bounds in the order std::clamp
    // requires.
    return std::clamp(index + steps, 0, std::max(last, 0));
}

}  // namespace rm
