#include "platform/core/json_reader.h"

#include <vector>

#include "platform/core/printable.h"

namespace rm {
namespace {

using Json = nlohmann::json;

// Builds the document from the parser's events, as the library's own builder
// does, and also knows at every moment the JSON pointer of the value being read.
class Builder {
public:
    Builder(Json& root, JsonProblem& problem, int maxDepth) : root_(root), problem_(problem), maxDepth_(maxDepth) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
    bool string(Json::string_t& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return Fail("text JSON (binary values are not read)"); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(Json::string_t& k) {
        Level& l = levels_.back();
        l.key = std::move(k);
        l.keyPending = true;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            // The library refuses a number beyond a double's range (1e309).
            return Fail("a number a double can hold, but " + Printable(token) + " is out of range");
        }
        // The library's message starts with its own error code; a designer needs
        // the position and what was wrong.
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        return Fail("well-formed JSON (" + Printable(what) + ")");
    }

private:
    struct Level {
        Json* value;
        std::string key;  // the last key read in an object
        bool keyPending = false;
    };

    // Where the next value goes; null before the root.
    Json* Place(Json v) {
        if (levels_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& l = levels_.back();
        if (l.value->is_array()) {
            l.value->push_back(std::move(v));
            return &l.value->back();
        }
        l.keyPending = false;
        Json& slot = (*l.value)[l.key];
        slot = std::move(v);
        return &slot;
    }
    bool Add(Json v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Json container) {
        if (static_cast<int>(levels_.size()) >= maxDepth_)
            return Fail("objects and lists nested at most " + std::to_string(maxDepth_) + " deep");
        Json* placed = Place(std::move(container));
        levels_.push_back(Level{placed, {}, false});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    bool Fail(std::string expected) {
        problem_.pointer = Pointer();
        problem_.expected = std::move(expected);
        return false;
    }
    // The pointer of the value being read: each open container, then the key
    // or index the value goes to.
    std::string Pointer() const {
        std::string p;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            const bool inner = i + 1 < levels_.size();  // holds the next level as its last member
            if (l.value->is_array()) {
                p += "/" + std::to_string(inner ? l.value->size() - 1 : l.value->size());
            } else if (inner || l.keyPending) {
                p += "/" + PointerToken(l.key);
            }
        }
        return p;
    }

    Json& root_;
    JsonProblem& problem_;
    int maxDepth_;
    std::vector<Level> levels_;
};

}  // namespace

std::string PointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth) {
    problem = {};
    out = nullptr;
    Builder b(out, problem, maxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &b)) return true;
    out = nullptr;
    if (problem.expected.empty()) problem.expected = "well-formed JSON";
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, JsonProblem& problem, std::size_t maxBytes,
                  int maxDepth) {
    std::string text;
    if (std::string why = ReadWholeFile(path, maxBytes, text); !why.empty()) {
        problem = {"", "a readable file of at most " + ByteSize(maxBytes) + ", but " + why};
        out = nullptr;
        return false;
    }
    return ParseJsonText(text, out, problem, maxDepth);
}

}  // namespace rm
