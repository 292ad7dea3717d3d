#pragma once
// The rows the options panel can show, by the name a scene lists them under:
// a slider over a number of the player's options, or a chooser among a few
// words. Adding a row is one line here (and its name in the scenes' lists).
#include <span>
#include <string_view>

#include "platform/settings/player_options.h"

namespace rm {

struct OptionRow {
    enum class Kind { Slider, Choice };
    std::string_view name;
    std::string_view label;
    Kind kind;
    // A slider: the number it moves and its range.
    float PlayerOptions::*number = nullptr;
    OptionRange range{0, 1, 0.1f};
    // A chooser: the words shown, and the option as the index of one.
    std::span<const std::string_view> choices{};
    int (*get)(const PlayerOptions&) = nullptr;
    void (*set)(PlayerOptions&, int) = nullptr;
};

std::span<const OptionRow> OptionRows();
// Null for a name that is no row.
const OptionRow* FindOptionRow(std::string_view name);

// A slider's value moved by whole steps and kept on the step grid and in range.
float SteppedValue(const OptionRow& row, float value, int steps);
// The value at a fraction (0 at the left end, 1 at the right) of the track.
float ValueAt(const OptionRow& row, float fraction);
float FractionOf(const OptionRow& row, float value);
// A chooser's index moved by steps, held at the ends (Left at the first word stays).
int SteppedChoice(const OptionRow& row, int index, int steps);

}  // namespace rm
