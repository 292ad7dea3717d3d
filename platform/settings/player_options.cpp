/*
 * Moves the player's options between a PlayerOptions struct and the key-value settings store.
 * Reading takes each field through ReadNumber or ReadWord: a missing key gives the default
 * quietly, while a value of the wrong type, range or wording goes to Refuse, which removes it
 * before the default is returned. Writing turns the fields back into floats and words and leaves
 * alone what the store already holds. The words pass through pairs of functions, one parsing and
 * one naming, which must agree or a saved option would be refused at the next read.
 */
#include "platform/settings/player_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

#include "platform/core/printable.h"
#include "platform/settings/settings.h"

namespace rm {

namespace {

// What is neither an int nor a float is taken to be a string; std::get would throw for a further
// type, so a new one in SettingValue needs a branch here.
std::string Shown(const SettingValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        return buf;
    }
    return Quoted(std::get<std::string>(v));
}

std::string Number(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

// The key is deleted even when refusals is null and no message is kept. The next read then finds
// nothing stored and returns the default without complaining again. held must not refer into the
// store, as it is used before the key goes; the callers pass their own copy.
void Refuse(Settings& store, const char* key, const SettingValue& held, std::string_view expected,
            const std::string& def, std::vector<std::string>* refusals) {
    if (refusals)
        refusals->push_back(std::string("settings: ") + key + " holds " + Shown(held) + ", not " +
                            std::string(expected) + "; the default " + def + " is used");
    store.DeleteKey(key);
}

// A number within the range, stored as a float (or an integer, as a script may write it).
float ReadNumber(Settings& store, const char* key, OptionRange range, float def, std::string_view what,
                 std::vector<std::string>* refusals) {
    const std::optional<SettingValue> v = store.Get(key);
    if (!v) return def;
    // Starting from NaN sends a stored string down the same path as a stored NaN or infinity:
    // isfinite fails and the value is refused.
    float x = NAN;
    if (const float* f = std::get_if<float>(&*v)) x = *f;
    else if (const int* i = std::get_if<int>(&*v)) x = static_cast<float>(*i);
    // A hair of slack for a value that went through text on its way.
    constexpr float kSlack = 1e-4f;
    // With an upper bound of 1, a stored 1.00005 is accepted and returned as 1, while 1.001 is
    // refused. Only the returned value is clamped; the store keeps what it had.
    if (std::isfinite(x) && x >= range.lo - kSlack && x <= range.hi + kSlack) return std::clamp(x, range.lo, range.hi);
    Refuse(store, key, *v, std::string(what) + " from " + Number(range.lo) + " to " + Number(range.hi), Number(def),
           refusals);
    return def;
}

template <typename T, typename Parse, typename Name>
T ReadWord(Settings& store, const char* key, T def, Parse parse, Name name, std::string_view expected,
           std::vector<std::string>* refusals) {
    const std::optional<SettingValue> v = store.Get(key);
    if (!v) return def;
    // The inner test asks whether parse recognised the word, not what it means, so for a bool
    // option "left" or "off" is returned as a valid false. A value that is not a string, or a word
    // parse does not know, falls through to Refuse.
    if (const std::string* s = std::get_if<std::string>(&*v))
        if (const std::optional<T> t = parse(*s)) return *t;
    Refuse(store, key, *v, expected, Quoted(name(def)), refusals);
    return def;
}

std::optional<bool> ParseSide(std::string_view s) {
    if (s == "left") return false;
    if (s == "right") return true;
    return std::nullopt;
}
const char* SideName(bool right) { return right ? "right" : "left"; }

std::optional<bool> ParseOnOff(std::string_view s) {
    if (s == "on") return true;
    if (s == "off") return false;
    return std::nullopt;
}
const char* OnOffName(bool on) { return on ? "on" : "off"; }

// The type must match as well as the value: an integer 1 written by a script is replaced by the
// float 1, though ReadNumber would accept either.
void WriteNumber(Settings& store, const char* key, float value) {
    const std::optional<SettingValue> v = store.Get(key);
    if (v && std::holds_alternative<float>(*v) && std::get<float>(*v) == value) return;
    store.SetFloat(key, value);
}

// HasKey is asked first so that GetString's answer counts only for a key that is really there.
void WriteWord(Settings& store, const char* key, std::string_view value) {
    if (store.HasKey(key) && store.GetString(key) == value) return;
    store.SetString(key, value);
}

}  // namespace

// Auto leaves the switch, as would a value outside the enum, so the result is a word
// ParseQualityChoice accepts in every case.
const char* QualityChoiceName(QualityChoice q) {
    switch (q) {
        case QualityChoice::Low: return "low";
        case QualityChoice::High: return "high";
        case QualityChoice::Auto: break;
    }
    return "auto";
}

std::optional<QualityChoice> ParseQualityChoice(std::string_view name) {
    if (name == "auto") return QualityChoice::Auto;
    if (name == "low") return QualityChoice::Low;
    if (name == "high") return QualityChoice::High;
    return std::nullopt;
}

// Goes by the prefix alone, so a key under it counts even if ReadPlayerOptions has no field for
// it.
bool IsOptionKey(std::string_view key) { return key.starts_with(OptionKeys::kPrefix); }

// The store is not const because refused keys are deleted on the way. Refusals are appended in the
// order of the reads below, and entries already in the list stay.
PlayerOptions ReadPlayerOptions(Settings& store, std::vector<std::string>* refusals) {
    using namespace OptionKeys;
    const PlayerOptions d;
    PlayerOptions o;
    o.masterVolume = ReadNumber(store, kMasterVolume, kVolumeRange, d.masterVolume, "a volume", refusals);
    o.musicVolume = ReadNumber(store, kMusicVolume, kVolumeRange, d.musicVolume, "a volume", refusals);
    o.effectsVolume = ReadNumber(store, kEffectsVolume, kVolumeRange, d.effectsVolume, "a volume", refusals);
    o.quality = ReadWord(store, kQuality, d.quality, ParseQualityChoice, QualityChoiceName,
                         "\"auto\", \"low\" or \"high\"", refusals);
    o.steerOnRight = ReadWord(store, kSteerSide, d.steerOnRight, ParseSide, SideName, "\"left\" or \"right\"", refusals);
    o.controlsSize = ReadNumber(store, kControlsSize, kControlsSizeRange, d.controlsSize, "a size", refusals);
    o.cameraDistance =
        ReadNumber(store, kCameraDistance, kCameraDistanceRange, d.cameraDistance, "a distance", refusals);
    o.ghost = ReadWord(store, kGhost, d.ghost, ParseOnOff, OnOffName, "\"on\" or \"off\"", refusals);
    return o;
}

// Numbers are stored as given, without a range check; one outside its range would be refused and
// deleted by the next ReadPlayerOptions, so callers should pass values within the ranges used
// there.
void WritePlayerOptions(Settings& store, const PlayerOptions& o) {
    using namespace OptionKeys;
    WriteNumber(store, kMasterVolume, o.masterVolume);
    WriteNumber(store, kMusicVolume, o.musicVolume);
    WriteNumber(store, kEffectsVolume, o.effectsVolume);
    WriteWord(store, kQuality, QualityChoiceName(o.quality));
    WriteWord(store, kSteerSide, SideName(o.steerOnRight));
    WriteNumber(store, kControlsSize, o.controlsSize);
    WriteNumber(store, kCameraDistance, o.cameraDistance);
    WriteWord(store, kGhost, OnOffName(o.ghost));
}

}  // namespace rm
