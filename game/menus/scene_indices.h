#pragma once
// The three scenes by index, as scenes.json lists them.
namespace rm::scene_index {

inline constexpr int kMainMenu = 0;
inline constexpr int kLevelSelection = 1;
inline constexpr int kGameplay = 2;

}  // namespace rm::scene_index
