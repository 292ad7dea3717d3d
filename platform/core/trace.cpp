/*
 * Builds each event as one JSON object, then writes it to the file if one is open and keeps it in
 * memory if asked. Without a stamp callback, frame and time are 0. The searches in count and last
 * see just the kept events.
 */
#include "platform/core/trace.h"

namespace rm {

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::Event(std::string_view kind, nlohmann::json fields) {
    nlohmann::json line = nlohmann::json::object();
    std::uint64_t frame = 0;
    double time = 0;
    if (stamp_) stamp_(frame, time);
    line["event"] = std::string(kind);
    line["frame"] = frame;
    line["time"] = time;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    if (file_) {
        const std::string text = line.dump();
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so the file holds the events up to a crash.
        std::fflush(file_);
    }
    if (keep_) events_.push_back(std::move(line));
}

int Trace::count(std::string_view kind, std::string_view needle) const {
    int n = 0;
    for (const auto& e : events_) {
        if (e.value("event", std::string()) != kind) continue;
        if (!needle.empty() && e.dump().find(needle) == std::string::npos) continue;
        ++n;
    }
    return n;
}

// The pointer may go stale at the next Event that keeps its line, and does at clear.
const nlohmann::json* Trace::last(std::string_view kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if ((*it).value("event", std::string()) == kind) return &*it;
    return nullptr;
}

}  // namespace rm
