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

    // Writes lines to a file as they happen; returns false when it cannot be opened.
    bool OpenFile(const std::string& path);
    // Keeps lines in memory for tests (on by default).
    void SetKeepInMemory(bool keep) { keep_ = keep; }
    void SetStamp(std::function<void(std::uint64_t&, double&)> stamp) { stamp_ = std::move(stamp); }

    void Event(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    const std::vector<nlohmann::json>& events() const { return events_; }
    // Events of this kind; with a needle, only those whose line contains it.
    int count(std::string_view kind, std::string_view needle = {}) const;
    const nlohmann::json* last(std::string_view kind) const;
    void clear() { events_.clear(); }

private:
    std::vector<nlohmann::json> events_;
    std::function<void(std::uint64_t&, double&)> stamp_;
    std::FILE* file_ = nullptr;
    bool keep_ = true;
};

}  // namespace rm
