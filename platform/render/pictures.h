#pragma once
// The game's built-in pictures, painted at start-up instead of loaded from
// files: ground patterns that tile ("road", "grass", "water", "checker",
// "sand", "brick", "concrete", "wood") and HUD shapes ("circle", "ring",
// "rounded", "arrow", "gradient", "stripes", "pause", "play"). Every picture
// is square, kPictureSize pixels, RGBA with straight alpha.
#include <cstdint>
#include <span>
#include <string_view>

namespace rm {

inline constexpr int kPictureSize = 512;

// Every built-in name, "white" first.
std::span<const std::string_view> PictureNames();
// Paints kPictureSize² RGBA pixels; false for a name that is not built in.
bool PaintPicture(std::string_view name, std::uint8_t* rgba);

}  // namespace rm
