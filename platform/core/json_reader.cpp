/*
 * Turns JSON text into a tree and, on failure, says what was expected and at which JSON pointer.
 * There are two routes: ParseJsonText feeds the library's parser events to Builder, which fills a
 * library value, while ParseJsonDocument tries QuickReader first and the library's parser second,
 * both driving JsonDocBuilder. That builder gathers finished values in scratch lists and, as each
 * container closes, copies them into blocks owned by the JsonDocument. JsonNode then only points
 * into those blocks, so nodes must not be used once the document is cleared; ToJson and AssignTo
 * copy them out into library values.
 */
#include "platform/core/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
    // The key waits here until Place uses it; while it is pending, Pointer names the member whose
    // value is still to come.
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
        // Points into the parent container. It stays valid because a parent gets no further
        // element until this level is popped, so its storage does not move meanwhile.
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
        // A repeated key finds the slot of the earlier value and overwrites it, so the last one
        // written wins.
        Json& slot = (*l.value)[l.key];
        slot = std::move(v);
        return &slot;
    }
    bool Add(Json v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Json container) {
        // Checked before the container is placed, so the pointer reported is the one the refused
        // container would have had. With a limit of 2, [[1]] is accepted and the third bracket of
        // [[[ is refused.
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
        // The pointer is taken while the levels are still as they were at the problem; returning
        // false then makes the parser stop.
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
            // An array holding an open child already contains it, so the child's index is size -
            // 1; otherwise the value being read would go at index size. In {"a":[1,2,x the error
            // at x gives "/a/2": the key of the outer object, then the size of the list.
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

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Working one character at a
// time keeps the '~' written for a slash from being escaped again.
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

// The builder writes straight into out, so a failure part of the way leaves a partial tree there;
// it is replaced by null before returning false.
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth) {
    problem = {};
    out = nullptr;
    Builder b(out, problem, maxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &b)) return true;
    out = nullptr;
    // Covers a parser that stopped without passing through Fail, so that a false result still
    // comes with an explanation.
    if (problem.expected.empty()) problem.expected = "well-formed JSON";
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, JsonProblem& problem, std::size_t maxBytes,
                  int maxDepth) {
    std::string text;
    if (std::string why = ReadWholeFile(path, maxBytes, text); !why.empty()) {
        // The pointer is empty because the problem concerns the whole file. The text reads like "a
        // readable file of at most 1 MB, but there is no such file".
        problem = {"", "a readable file of at most " + ByteSize(maxBytes) + ", but " + why};
        out = nullptr;
        return false;
    }
    return ParseJsonText(text, out, problem, maxDepth);
}

// Gives 0 for anything that is not a number, so a caller that must tell a real 0 from a wrong type
// has to check the type. Integers beyond 2^53 may be rounded.
double JsonNode::number() const {
    switch (type_) {
        case Type::Integer: return static_cast<double>(i_);
        case Type::Unsigned: return static_cast<double>(u_);
        case Type::Float: return d_;
        default: return 0;
    }
}

const JsonMember* JsonNode::members_end() const { return is_object() ? members_ + size_ : nullptr; }

// A binary search, which works only because end_object stores members sorted by key with no
// repeats. Null means either that this is not an object or that the key is missing.
const JsonNode* JsonNode::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const JsonMember* end = members_ + size_;
    const JsonMember* at =
        std::lower_bound(members_, end, key, [](const JsonMember& m, std::string_view k) { return m.key < k; });
    return at != end && at->key == key ? &at->value : nullptr;
}

// Makes a deep copy, recursing into lists and objects, so the result owns its text and no longer
// depends on the document.
Json JsonNode::ToJson() const {
    switch (type_) {
        case Type::Null: return Json(nullptr);
        case Type::Boolean: return Json(b_);
        case Type::Integer: return Json(static_cast<Json::number_integer_t>(i_));
        case Type::Unsigned: return Json(static_cast<Json::number_unsigned_t>(u_));
        case Type::Float: return Json(d_);
        case Type::String: return Json(std::string(str()));
        case Type::Array: {
            Json out = Json::array();
            for (std::size_t i = 0; i < size_; ++i) out.push_back(elems_[i].ToJson());
            return out;
        }
        case Type::Object: {
            Json out = Json::object();
            for (std::size_t i = 0; i < size_; ++i) out[std::string(members_[i].key)] = members_[i].value.ToJson();
            return out;
        }
    }
    return Json(nullptr);
}

// Gives out the same content as ToJson, but reuses the strings, lists and objects already in it
// where their kinds match. Reading similar data into the same value again therefore needs fewer
// allocations.
void JsonNode::AssignTo(Json& out) const {
    switch (type_) {
        case Type::String:
            if (out.is_string()) {
                // Assigning in place can keep the string's existing buffer.
                out.get_ref<std::string&>().assign(s_, size_);
            } else {
                out = std::string(str());
            }
            return;
        case Type::Array: {
            if (!out.is_array()) out = Json::array();
            auto& list = out.get_ref<Json::array_t&>();
            // Elements that were already there keep their storage for the recursive call; added
            // ones start as null and are filled by it.
            list.resize(size_);
            for (std::size_t i = 0; i < size_; ++i) elems_[i].AssignTo(list[i]);
            return;
        }
        case Type::Object: {
            // Both sides iterate in ascending key order, the library's object because it is a
            // sorted map and members_ because the builder sorted it. Comparing them position by
            // position is therefore enough to tell whether the key sets are equal.
            bool same = out.is_object() && out.size() == size_;
            if (same) {
                std::size_t i = 0;
                for (auto it = out.begin(); it != out.end(); ++it, ++i) {
                    if (it.key() != members_[i].key) {
                        same = false;
                        break;
                    }
                }
            }
            // With any key different, the object is rebuilt from empty, so that no member absent
            // from this node survives in out.
            if (!same) {
                out = Json::object();
                for (std::size_t i = 0; i < size_; ++i) members_[i].value.AssignTo(out[std::string(members_[i].key)]);
                return;
            }
            std::size_t i = 0;
            // The keys matched in order, so the values pair up by position and no lookup is
            // needed.
            for (auto it = out.begin(); it != out.end(); ++it, ++i) members_[i].value.AssignTo(*it);
            return;
        }
        default:
            out = ToJson();
            return;
    }
}

// Hands out memory by moving a pointer through the current block; a single piece is never freed,
// only all blocks together. The caller must construct its objects in the memory it gets.
void* JsonDocument::Allocate(std::size_t bytes) {
    // Rounds up to a multiple of 8 so that the next piece stays aligned for nodes and members: 13
    // becomes 16, and 0 stays 0.
    bytes = (bytes + 7) & ~std::size_t{7};
    if (bytes > left_) {
        // Blocks big enough that a scene takes a few; a value larger than
        // one gets its own.
        constexpr std::size_t kBlock = 256 * 1024;
        const std::size_t size = std::max(bytes, kBlock);
        // Whatever was left of the previous block is not used again, but the block stays in
        // blocks_ because earlier nodes still point into it.
        blocks_.push_back(std::make_unique<char[]>(size));
        free_ = blocks_.back().get();
        left_ = size;
    }
    void* at = free_;
    free_ += bytes;
    left_ -= bytes;
    return at;
}

// Nodes, keys and strings obtained from the document point into these blocks, so none of them may
// be used after this call.
void JsonDocument::Clear() {
    root_ = JsonNode{};
    blocks_.clear();
    free_ = nullptr;
    left_ = 0;
}

// Builds a document from the parser's events, keeping the JSON pointer of the
// value being read as the other builder does, so problems read the same.
class JsonDocBuilder {
public:
    JsonDocBuilder(JsonDocument& doc, JsonProblem& problem, int maxDepth)
        : doc_(doc), problem_(problem), maxDepth_(maxDepth) {}

    bool null() { return Scalar(JsonNode{}); }
    bool boolean(bool v) {
        JsonNode n;
        n.type_ = JsonNode::Type::Boolean;
        n.b_ = v;
        return Scalar(n);
    }
    bool number_integer(Json::number_integer_t v) {
        JsonNode n;
        n.type_ = JsonNode::Type::Integer;
        n.i_ = v;
        return Scalar(n);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        JsonNode n;
        n.type_ = JsonNode::Type::Unsigned;
        n.u_ = v;
        return Scalar(n);
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        JsonNode n;
        n.type_ = JsonNode::Type::Float;
        n.d_ = v;
        return Scalar(n);
    }
    bool string(Json::string_t& v) {
        JsonNode n;
        n.type_ = JsonNode::Type::String;
        // The text is copied because the reader owns v and may reuse it for the next string;
        // QuickReader does so with its text_.
        n.s_ = Copy(v);
        n.size_ = static_cast<std::uint32_t>(v.size());
        return Scalar(n);
    }
    bool binary(Json::binary_t&) { return Fail("text JSON (binary values are not read)"); }

    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool key(Json::string_t& k) {
        Level& l = levels_.back();
        // The view refers to the document's copy, so it can go into the finished member as it is
        // and outlive this level.
        l.key = std::string_view(Copy(k), k.size());
        l.keyPending = true;
        return true;
    }
    // The members of the object being closed are the tail of members_ from start, since nested
    // objects have already removed theirs. They are sorted for find, stripped of repeats and
    // copied to the document in their final number.
    bool end_object() {
        const std::size_t start = levels_.back().start;
        auto first = members_.begin() + static_cast<std::ptrdiff_t>(start);
        // The sort must be stable: equal keys have to stay in the order written for the loop below
        // to keep the last. {"b":1,"a":2,"b":3} sorts to a:2, b:1, b:3 and ends as a:2, b:3.
        std::stable_sort(first, members_.end(), [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; });
        // A repeated key keeps the value written last.
        std::size_t kept = start;
        for (std::size_t i = start; i < members_.size(); ++i) {
            if (kept > start && members_[kept - 1].key == members_[i].key) {
                members_[kept - 1] = members_[i];
            } else {
                members_[kept++] = members_[i];
            }
        }
        JsonNode n;
        n.type_ = JsonNode::Type::Object;
        n.size_ = static_cast<std::uint32_t>(kept - start);
        auto* to = static_cast<JsonMember*>(doc_.Allocate(sizeof(JsonMember) * (kept - start)));
        // The target is raw memory, so the members are constructed there rather than assigned.
        std::uninitialized_copy(members_.begin() + static_cast<std::ptrdiff_t>(start),
                                members_.begin() + static_cast<std::ptrdiff_t>(kept), to);
        n.members_ = to;
        // Must come before Close, which may append this object to members_ as a member of its
        // parent; cutting the list afterwards would drop it again.
        members_.resize(start);
        return Close(n);
    }
    // Works like end_object on the tail of values_, but keeps the written order and needs no
    // merging.
    bool end_array() {
        const std::size_t start = levels_.back().start;
        const std::size_t count = values_.size() - start;
        JsonNode n;
        n.type_ = JsonNode::Type::Array;
        n.size_ = static_cast<std::uint32_t>(count);
        auto* to = static_cast<JsonNode*>(doc_.Allocate(sizeof(JsonNode) * count));
        std::uninitialized_copy(values_.begin() + static_cast<std::ptrdiff_t>(start), values_.end(), to);
        n.elems_ = to;
        // Cut before Close for the same reason as in end_object: the parent may be a list whose
        // elements share values_.
        values_.resize(start);
        return Close(n);
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) return Fail("a number a double can hold, but " + Printable(token) + " is out of range");
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        return Fail("well-formed JSON (" + Printable(what) + ")");
    }

private:
    struct Level {
        bool array;
        std::size_t start;  // of its values or members in the scratch lists
        // Kept apart from values_ because an open child is counted here at its start but reaches
        // values_ only when it closes.
        std::size_t count;  // values begun in a list
        std::string_view key;
        bool keyPending;
    };

    // The copy has no terminating zero, so the size must be carried beside the pointer. An empty
    // string takes no space in the document.
    const char* Copy(const std::string& s) {
        if (s.empty()) return "";
        char* to = static_cast<char*>(doc_.Allocate(s.size()));
        std::memcpy(to, s.data(), s.size());
        return to;
    }
    // Counts a list element before it is read or opened, which is what lets Pointer work out
    // indexes. In [5,[7,x the outer list has begun 2 elements and the inner one 1, so the error at
    // x is at "/1/1".
    void Begin() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
    }
    // Delivers a finished value: to the root when no container is open, otherwise to the scratch
    // list for the innermost one. Repeated keys are simply appended here and settled in
    // end_object.
    void Put(const JsonNode& n) {
        if (levels_.empty()) {
            doc_.root_ = n;
            return;
        }
        Level& l = levels_.back();
        if (l.array) {
            values_.push_back(n);
        } else {
            l.keyPending = false;
            members_.push_back(JsonMember{l.key, n});
        }
    }
    bool Scalar(const JsonNode& n) {
        Begin();
        Put(n);
        return true;
    }
    bool Open(bool array) {
        // Tested before Begin, so the count is still the index of the refused container.
        if (static_cast<int>(levels_.size()) >= maxDepth_)
            return Fail("objects and lists nested at most " + std::to_string(maxDepth_) + " deep");
        Begin();
        // Remembers where the scratch list ends now; everything added past that point until the
        // close belongs to this container.
        levels_.push_back(Level{array, array ? values_.size() : members_.size(), 0, {}, false});
        return true;
    }
    bool Close(const JsonNode& n) {
        // The level goes first, so that Put sees the parent as the innermost container.
        levels_.pop_back();
        Put(n);
        return true;
    }
    bool Fail(std::string expected) {
        problem_.pointer = Pointer();
        problem_.expected = std::move(expected);
        return false;
    }
    std::string Pointer() const {
        std::string p;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            const bool inner = i + 1 < levels_.size();
            if (l.array) {
                p += "/" + std::to_string(inner ? l.count - 1 : l.count);
            } else if (inner || l.keyPending) {
                p += "/" + PointerToken(l.key);
            }
        }
        return p;
    }

    JsonDocument& doc_;
    JsonProblem& problem_;
    int maxDepth_;
    std::vector<Level> levels_;
    std::vector<JsonNode> values_;
    std::vector<JsonMember> members_;
};

namespace {

// The length of the UTF-8 sequence at p (at most end), or 0 if it is not one
// a strict reader takes: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
    // Tests the bounds before reading, so a sequence cut off by the end of the text is refused.
    // The optional limits narrow the second byte, where overlong forms, surrogates and too large
    // values show.
    auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    const unsigned char c = p[0];
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0, as do
    // stray continuation bytes. The first byte itself must be readable, and ASCII is the caller's
    // business because it also gives 0 here.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    // A second byte above 0x9F after 0xED would give U+D800 to U+DFFF, the surrogates.
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    // U+10FFFF is F4 8F BF BF, so a second byte above 0x8F would go past it.
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// A reader for files as the game writes them, several times quicker than the
// library's. It gives up on anything unusual -- any error, an escape past the
// plain ones, a number it cannot read exactly as the library does -- and the
// library's reader then reads the file, saying what is wrong in its words.
class QuickReader {
public:
    QuickReader(std::string_view text, JsonDocBuilder& b, int maxDepth)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()), b_(b), maxDepth_(maxDepth) {}

    // Reads the text in one loop instead of by recursion: the outer loop takes a value, the inner
    // one takes closing brackets until a comma asks for another value. True means that the whole
    // text was one value with optional blanks around it. After false the builder may have been
    // given part of the text, so its document has to be discarded.
    bool Read() {
        if (p_ != end_ && *p_ == 0xEF) return false;  // a byte-order mark: left to the library
        // Which container each open level is, innermost last.
        std::vector<bool>& open = open_;
        open.clear();
        Skip();
        for (;;) {
            // A value.
            if (p_ == end_) return false;
            const unsigned char c = *p_;
            if (c == '{' || c == '[') {
                // The limit is tested here because the results of start_array and start_object are
                // not looked at below.
                if (static_cast<int>(open.size()) >= maxDepth_) return false;
                ++p_;
                const bool array = c == '[';
                array ? b_.start_array(0) : b_.start_object(0);
                open.push_back(array);
                Skip();
                // An empty container is recognised only right after its opening bracket. That is
                // why [1,] is refused: after the comma a value is required, and ']' does not begin
                // one.
                if (p_ != end_ && *p_ == (array ? ']' : '}')) {
                    ++p_;
                    open.pop_back();
                    array ? b_.end_array() : b_.end_object();
                } else {
                    // For an object the key and colon are taken first, leaving p_ at the value
                    // that the next round reads.
                    if (!array && !Key()) return false;
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a value: a comma, or the end of containers.
            for (;;) {
                Skip();
                // Once the outermost value is complete, nothing but blanks may follow it.
                if (open.empty()) return p_ == end_;
                if (p_ == end_) return false;
                const bool array = open.back();
                if (*p_ == ',') {
                    ++p_;
                    Skip();
                    if (!array && !Key()) return false;
                    // Leaves only the inner loop, so the outer one reads the value after the
                    // comma.
                    break;
                }
                if (*p_ != (array ? ']' : '}')) return false;
                ++p_;
                open.pop_back();
                array ? b_.end_array() : b_.end_object();
            }
        }
    }

private:
    void Skip() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // Takes a key, its colon and the blanks around the colon, leaving p_ at the value. The builder
    // gets the key before the colon is checked, which matters little since a false here abandons
    // the whole attempt.
    bool Key() {
        if (p_ == end_ || *p_ != '"' || !String()) return false;
        b_.key(text_);
        Skip();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        Skip();
        return true;
    }
    // The string at p_ (at its opening quote) into text_.
    bool String() {
        ++p_;
        text_.clear();
        // Start of the plain bytes not yet copied. They are appended in one go at an escape or at
        // the closing quote: for ab\ncd that is "ab", then the newline, then "cd".
        const unsigned char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const unsigned char c = *p_;
            if (c == '"') {
                text_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p_ - run));
                ++p_;
                return true;
            }
            // JSON requires control characters inside strings to be escaped, so a raw one ends the
            // attempt.
            if (c < 0x20) return false;
            if (c == '\\') {
                text_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p_ - run));
                if (++p_ == end_) return false;
                char e;
                switch (*p_) {
                    case '"': e = '"'; break;
                    case '\\': e = '\\'; break;
                    case '/': e = '/'; break;
                    case 'b': e = '\b'; break;
                    case 'f': e = '\f'; break;
                    case 'n': e = '\n'; break;
                    case 'r': e = '\r'; break;
                    case 't': e = '\t'; break;
                    default: return false;
                }
                text_ += e;
                run = ++p_;
                continue;
            }
            if (c >= 0x80) {
                const std::size_t n = Utf8Length(p_, end_);
                if (n == 0) return false;
                // The bytes are already valid UTF-8 and stay in the current run to be copied
                // unchanged.
                p_ += n;
                continue;
            }
            ++p_;
        }
    }
    // Does not look at what follows the word: in "truex" the x is refused by Read, where a comma,
    // a closing bracket or the end is due.
    bool Word(const char* w, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
        p_ += n;
        return true;
    }
    // Expects p_ to be before end_, which Read has checked.
    bool Scalar() {
        switch (*p_) {
            case '"':
                if (!String()) return false;
                b_.string(text_);
                return true;
            case 't': return Word("true", 4) && b_.boolean(true);
            case 'f': return Word("false", 5) && b_.boolean(false);
            case 'n': return Word("null", 4) && b_.null();
            default: return Number();
        }
    }
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as the library reads it:
    // a list of digits is an integer when it fits, signed only when negative.
    bool Number() {
        const unsigned char* start = p_;
        auto digits = [&] {
            const unsigned char* from = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ - from;
        };
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        const unsigned char* intStart = p_;
        const auto intDigits = digits();
        // Refuses a missing integer part and leading zeros: "0" and "-0" pass, while "01", "-" and
        // ".5" do not.
        if (intDigits == 0 || (*intStart == '0' && intDigits > 1)) return false;
        bool isFloat = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (digits() == 0) return false;
            isFloat = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (digits() == 0) return false;
            isFloat = true;
        }
        // Eighteen digits give at most 999999999999999999, below 2^63, so neither the sum nor its
        // negation can overflow.
        if (!isFloat && intDigits <= 18) {
            std::uint64_t v = 0;
            for (const unsigned char* d = intStart; d != p_; ++d) v = v * 10 + static_cast<std::uint64_t>(*d - '0');
            if (negative) return b_.number_integer(-static_cast<std::int64_t>(v));
            return b_.number_unsigned(v);
        }
        if (!isFloat) return false;  // a long integer: the library decides what it is
        if (double d; ShortDecimal(start, p_, d)) return b_.number_float(d, empty_);
        // strtod needs a terminating zero, which the text view does not promise, so the number is
        // copied. One of 64 bytes or more does not fit with its zero and goes to the library.
        char buf[64];
        const std::size_t len = static_cast<std::size_t>(p_ - start);
        if (len >= sizeof buf) return false;
        std::memcpy(buf, start, len);
        buf[len] = 0;
        char* stop = nullptr;
        const double d = std::strtod(buf, &stop);
        // Stopping early means strtod did not accept the whole number, as under a locale whose
        // decimal mark is not a point. An infinite result such as that of 1e309 is refused too, so
        // that the library reports the range problem.
        if (stop != buf + len || !std::isfinite(d)) return false;
        return b_.number_float(d, empty_);
    }

    // A decimal of at most 15 digits and a small exponent, as the scenes'
    // colours and positions are: its digits and the power of ten are both
    // exact doubles, so one multiplication or division rounds it exactly as
    // strtod does. Anything longer is left to strtod.
    static bool ShortDecimal(const unsigned char* from, const unsigned char* to, double& out) {
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = *from == '-';
        if (negative) ++from;
        std::uint64_t digits = 0;
        int count = 0, scale = 0;
        bool fraction = false;
        for (; from != to && *from != 'e' && *from != 'E'; ++from) {
            if (*from == '.') {
                fraction = true;
                continue;
            }
            // Leading zeros do not count towards the 15 digits, so 0.001 has one digit and scale
            // -3. Fifteen digits stay below 2^53 and so fit a double exactly.
            if (count > 0 || *from != '0') ++count;
            if (count > 15) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(*from - '0');
            if (fraction) --scale;
        }
        if (from != to) {
            ++from;
            bool down = false;
            if (*from == '+' || *from == '-') down = *from++ == '-';
            int e = 0;
            for (; from != to; ++from) {
                e = e * 10 + (*from - '0');
                // Stops before a long exponent can overflow e; anything near this size is out of
                // range for the table anyway.
                if (e > 400) return false;
            }
            scale += down ? -e : e;
        }
        // 1e22 is the largest power of ten that a double holds exactly; beyond it the single
        // operation could round differently from strtod.
        if (scale < -22 || scale > 22) return false;
        double v = static_cast<double>(digits);
        v = scale < 0 ? v / kTens[-scale] : v * kTens[scale];
        // Negating the double rather than the integer keeps the sign of -0.0.
        out = negative ? -v : v;
        return true;
    }

    const unsigned char* p_;
    const unsigned char* end_;
    JsonDocBuilder& b_;
    int maxDepth_;
    // True for a list and false for an object, innermost last.
    std::vector<bool> open_;
    // Holds the string or key read last and is overwritten by the next one, so the builder has to
    // copy it.
    std::string text_;
    // Stands in for the number's source text that number_float takes and JsonDocBuilder ignores.
    std::string empty_;
};

}  // namespace

// Tries the quick reader, then on any refusal reads the same text again from the start with the
// library's parser. Only that second pass decides whether the text is wrong and what problem says.
// On failure out is left cleared.
bool ParseJsonDocument(std::string_view text, JsonDocument& out, JsonProblem& problem, int maxDepth) {
    problem = {};
    out.Clear();
    {
        JsonDocBuilder quick(out, problem, maxDepth);
        QuickReader reader(text, quick, maxDepth);
        if (reader.Read()) return true;
    }
    // The abandoned attempt may have left blocks in out, so both results start afresh; its builder
    // and scratch lists are gone with the scope above.
    problem = {};
    out.Clear();
    JsonDocBuilder b(out, problem, maxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &b)) return true;
    out.Clear();
    if (problem.expected.empty()) problem.expected = "well-formed JSON";
    return false;
}

bool ReadJsonDocument(const std::string& path, JsonDocument& out, JsonProblem& problem, std::size_t maxBytes,
                      int maxDepth) {
    // The text can be local because the builder copies each string and key into the document,
    // which keeps no view of the file's bytes.
    std::string text;
    if (std::string why = ReadWholeFile(path, maxBytes, text); !why.empty()) {
        problem = {"", "a readable file of at most " + ByteSize(maxBytes) + ", but " + why};
        out.Clear();
        return false;
    }
    return ParseJsonDocument(text, out, problem, maxDepth);
}

}  // namespace rm
