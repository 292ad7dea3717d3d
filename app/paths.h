#pragma once
// The places the command line names: files the game writes, the data folder
// for the settings store, a script's own scenes folder, and a throwaway store
// for script runs. Each check gives the real reason a place cannot be used.
#include <optional>
#include <string>

namespace rm {

// Empty when a file can be written at path (its folder exists and takes new
// files); otherwise why not, naming the path.
std::string OutputFileProblem(const std::string& path);

// Empty when dir is, or can be made into, a folder that takes new files.
std::string DataDirProblem(const std::string& dir);

// Empty when a folder that takes new files also has room for a store (a full
// disk still lets an empty file be made); otherwise why not, naming dir.
std::string DataDirRoomProblem(const std::string& dir);

// The folder a script's first line names ("# scenes: DIR", relative to the
// script's own folder), or nullopt when it names none.
std::optional<std::string> ScenesNamedByScript(const std::string& scriptPath);

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when this goes.
class TemporaryDataDir {
public:
    TemporaryDataDir() = default;
    ~TemporaryDataDir();
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;

    // Empty on success, else why not.
    std::string Create();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace rm
