#pragma once
// A runner script read and checked whole before its first line runs: every
// command, its argument count, its numbers and their ranges, the axes, kinds
// and registered types and fields it names. Only names that exist once a
// scene is loaded (objects, the components on them) wait for the line to run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

enum class ScriptOp { Load, Frames, Seconds, Press, Release, Tap, Call, Set, SetField, Setting, Unset, Teleport, Dump, Expect, Drive };

enum class ExpectKind { Record, Active, ActiveInHierarchy, Position, Local, Scale, Setting, TimeScale, Scene, Field, Reached };

enum class SettingKind { Int, Float, String };

struct ScriptCommand {
    int line = 0;
    ScriptOp op = ScriptOp::Frames;
    std::vector<std::string> words;   // as written, the command first
    long long count = 0;              // load's index, frames, call's or setting's integer
    bool hasCount = false;            // call with an integer argument
    double seconds = 0;               // seconds, or drive's time limit
    float numbers[4] = {0, 0, 0, 0};  // teleport X Y Z YAW, or a setting's float
    SettingKind settingKind = SettingKind::String;
    ExpectKind expect = ExpectKind::Record;
    int axis = -1;                    // x, y, z for position, local, scale
    std::size_t valueWord = 0;        // expect: the index of VALUE in words
    float tolerance = 1e-3f;
};

struct ScriptLimits {
    int sceneCount = 0;               // load takes 0 .. sceneCount - 1
    double frameTime = 1.0 / 60.0;    // what seconds and drive times come to in frames
};

// set and expect name a field of the shared game state as GameManager.FIELD.
inline constexpr std::string_view kRecordPrefix = "GameManager.";

inline constexpr long long kMaxScriptFrames = 10'000'000;   // about 46 hours at 60 frames a second
inline constexpr double kMaxScriptSeconds = 172'800;        // 48 hours

// The frames that make up seconds at frameTime, or nullopt past
// kMaxScriptFrames (a frame time far below what the line was written for).
std::optional<long long> FramesForSeconds(double seconds, double frameTime);

// Splits a line into words; "double quotes" keep spaces. False on an open quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words);

// Every line of text, checked. On bad input returns nullopt with the reason
// ("NAME:LINE: expected ..."), outside text escaped.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, const std::string& name,
                                                      const ScriptLimits& limits, std::string& error);

// Reads a script file; nullopt with the reason for anything but a readable
// regular file of at most kMaxScriptFileBytes.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

}  // namespace rm
