#pragma once
// The player's own choices of how the game sounds, looks and handles: the
// volumes, the picture quality, the side and size of the on-screen controls,
// how far the riding camera sits back and whether the best run's ghost rides. They live in the same store as the
// progress, under keys of their own, and a store that has none of them (one
// from before they existed) gives their defaults. A stored value the game
// could never have written (a volume of 7.5, a size of -1, a quality of
// "ultra") is refused: the player is told which key and which default is
// used instead, and the key is dropped, the rest of the store kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

class Settings;

enum class QualityChoice { Auto, Low, High };

struct PlayerOptions {
    float masterVolume = 1.0f;
    float musicVolume = 0.8f;
    float effectsVolume = 1.0f;
    QualityChoice quality = QualityChoice::Auto;
    bool steerOnRight = false;     // the steering buttons' side; the pedals take the other
    float controlsSize = 1.0f;     // a factor on the on-screen controls' authored size
    float cameraDistance = 1.0f;   // a factor on how far behind the riding camera sits
    bool ghost = false;            // the level's best run rides along as a see-through copy

    bool operator==(const PlayerOptions&) const = default;
};

// The stored keys.
namespace OptionKeys {
inline constexpr const char* kMasterVolume = "OPTION_MASTER_VOLUME";
inline constexpr const char* kMusicVolume = "OPTION_MUSIC_VOLUME";
inline constexpr const char* kEffectsVolume = "OPTION_EFFECTS_VOLUME";
inline constexpr const char* kQuality = "OPTION_QUALITY";        // "auto", "low" or "high"
inline constexpr const char* kSteerSide = "OPTION_STEER_SIDE";   // "left" or "right"
inline constexpr const char* kControlsSize = "OPTION_CONTROLS_SIZE";
inline constexpr const char* kCameraDistance = "OPTION_CAMERA_DISTANCE";
inline constexpr const char* kGhost = "OPTION_GHOST";          // "on" or "off"
// Every key under this prefix is an option: kept when progress is reset.
inline constexpr std::string_view kPrefix = "OPTION_";
}  // namespace OptionKeys

// The ranges a slider moves in.
struct OptionRange {
    float lo, hi, step;
};
inline constexpr OptionRange kVolumeRange{0.0f, 1.0f, 0.1f};
inline constexpr OptionRange kControlsSizeRange{0.7f, 1.3f, 0.1f};
inline constexpr OptionRange kCameraDistanceRange{0.7f, 1.5f, 0.1f};

// Reads every option; each refused value adds one line to `refusals` and
// its key is deleted, so the store heals with the frame's commit.
PlayerOptions ReadPlayerOptions(Settings& store, std::vector<std::string>* refusals = nullptr);
// Writes every option that differs from what the store holds.
void WritePlayerOptions(Settings& store, const PlayerOptions& options);

const char* QualityChoiceName(QualityChoice q);
std::optional<QualityChoice> ParseQualityChoice(std::string_view name);
bool IsOptionKey(std::string_view key);

}  // namespace rm
