#include "platform/core/trace.h"

#include <cerrno>
#include <cstring>

#include "platform/core/printable.h"
#include "platform/core/utf8.h"

namespace rm {
namespace {

bool NeedsMending(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return true;
        i += n;
    }
    return false;
}

// Outside text (a folder from the environment, an address from a flag) may
// hold any bytes; a JSON line holds UTF-8 only, so the odd byte becomes U+FFFD
// rather than an exception that would end the game.
void MendText(nlohmann::json& value) {
    if (value.is_string()) {
        auto& s = value.get_ref<std::string&>();
        if (NeedsMending(s)) s = ValidUtf8(s);
    } else if (value.is_array()) {
        for (auto& v : value) MendText(v);
    } else if (value.is_object()) {
        bool badKey = false;
        for (auto& [k, v] : value.items()) {
            MendText(v);
            badKey = badKey || NeedsMending(k);
        }
        if (badKey) {
            nlohmann::json mended = nlohmann::json::object();
            for (auto& [k, v] : value.items()) mended[ValidUtf8(k)] = std::move(v);
            value = std::move(mended);
        }
    }
}

}  // namespace

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

bool Trace::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    path_ = path;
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
    MendText(line);
    if (file_) Write(line.dump());
    if (keep_) events_.push_back(std::move(line));
}

void Trace::Write(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (written) return;
    // A reader that went away or a full disk: what follows would be a trace
    // with holes, so it ends here, said once, and the game plays on.
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    std::fprintf(stderr, "trace: cannot write to %s (%s); the trace stops here and the game goes on\n",
                 Quoted(path_).c_str(), error ? std::strerror(error) : "a write error");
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
