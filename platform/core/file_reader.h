#pragma once
// Reads a file the game was pointed at (a script, a config, a scene, the scene
// list) whole, but only a regular file and only up to a size: a device such as
// /dev/zero never ends and a named pipe may never deliver, so neither is read
// at all, even through a symbolic link.
#include <cstddef>
#include <string>

namespace rm {

inline constexpr std::size_t kMaxSceneFileBytes = 8u << 20;    // the biggest scene is a few hundred KB
inline constexpr std::size_t kMaxScriptFileBytes = 1u << 20;   // the whole-game playthrough is 26 KB
inline constexpr std::size_t kMaxConfigFileBytes = 256u << 10; // three web addresses

// Fills out with the file's bytes and returns empty, or returns why not, as a
// clause to follow the file's name and a colon: "there is no such file",
// "it is a character device, not a regular file", "it is larger than 1 MB".
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out);

// "8 MB", "256 KB", "100 bytes".
std::string ByteSize(std::size_t bytes);

}  // namespace rm
