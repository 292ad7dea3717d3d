#pragma once
// The trace: one JSON line per notable event (scene loads, time scale, audio,
// settings, ads, browser, tweens, quit), stamped with the frame and game time.
// Testers read it to see what the game did.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rm {

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes lines to a file as they happen; returns false when it cannot be
    // opened. A write that fails (a closed pipe, a full disk) closes the file
    // with one message on stderr; events are still kept in memory.
    bool OpenFile(const std::string& path);
    bool writing() const { return file_ != nullptr; }
    // Whether an event would go anywhere: a caller that builds its fields at
    // some cost (every tween started) skips them when none would.
    bool listening() const { return keep_ || file_ != nullptr; }
    // Keeps lines in memory for tests (on by default).
    void SetKeepInMemory(bool keep) { keep_ = keep; }
    void SetStamp(std::function<void(std::uint64_t&, double&)> stamp) { stamp_ = std::move(stamp); }

    // Text that is not UTF-8 is kept with U+FFFD in place of each bad byte.
    void Event(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    const std::vector<nlohmann::json>& events() const { return events_; }
    // Events of this kind; with a needle, only those whose line contains it.
    int count(std::string_view kind, std::string_view needle = {}) const;
    const nlohmann::json* last(std::string_view kind) const;
    void clear() { events_.clear(); }

private:
    void Write(const std::string& text);

    std::vector<nlohmann::json> events_;
    std::function<void(std::uint64_t&, double&)> stamp_;
    std::FILE* file_ = nullptr;
    std::string path_;
    bool keep_ = true;
};

}  // namespace rm
