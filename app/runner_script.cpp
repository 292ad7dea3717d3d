/*
 * Turns script text into a list of checked commands before the game runs any of them. ParseScript
 * walks the lines, SplitWords cuts each into words, LineParser fills in the command and checks its
 * arguments, and FramesWithinLimit then turns times into frames. The first problem ends the parse
 * with an error that gives the script's name and the line. The words stay in the command and the
 * runner reads them by position, so a change to a command's word order has to be made on both
 * sides. Whether objects exist is left until the line runs.
 */
#include "app/runner_script.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "app/inspect.h"
#include "app/drive_script.h"
#include "app/script_text.h"
#include "platform/core/file_reader.h"
#include "platform/core/printable.h"
#include "platform/scene/registry.h"

namespace rm {
namespace {

// The whole word must be used: "12a", "+5" and an empty word are refused, and so is a number too
// big for long long. A refused word may still have changed out.
bool ToInteger(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A finite number that fits a float (1e39 does not).
bool ToFloat(const std::string& s, double& out) {
    // strtod skips leading blanks, which a quoted word can contain, and on an empty word it would
    // stop at the end and pass for 0.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so a stale ERANGE would refuse a
    // good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan", which isfinite turns away; the end check refuses trailing
    // text such as "5m".
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(out) &&
           std::fabs(out) <= std::numeric_limits<float>::max();
}

// The result is used as a subscript into a vector when the expectation runs, so -1 must be refused
// during parsing. Capital letters are not accepted.
int AxisIndex(const std::string& a) {
    if (a == "x") return 0;
    if (a == "y") return 1;
    if (a == "z") return 2;
    return -1;
}

// Whether a value written to a field of this kind can take it; lists,
// structures and object paths wait for the line to run.
std::string CheckValueFor(const FieldDesc& f, const std::string& text) {
    // Returns an empty string when the value fits, otherwise a phrase that reads on after
    // "expected", as the parser's other checks do.
    const nlohmann::json j = ParseScriptValue(text);
    switch (f.kind) {
        case FieldKind::Int: {
            // A float without a fraction counts as an integer: 3.0 passes, 2.5 does not.
            const bool integral = j.is_number_integer() ||
                                  (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
            if (!integral) return "an integer for " + f.name + ", got " + Quoted(text);
            const double v = j.get<double>();
            // Integers held as unsigned are compared as such, so 2147483648 is refused exactly.
            // Negative numbers and floats go through a double, which holds both int limits without
            // rounding.
            if (j.is_number_unsigned() ? j.get<unsigned long long>() > INT_MAX : (v < INT_MIN || v > INT_MAX))
                return "an integer for " + f.name + " from " + std::to_string(INT_MIN) + " to " +
                       std::to_string(INT_MAX) + ", got " + Printable(text);
            return {};
        }
        case FieldKind::Float: {
            double v;
            // Only the verdict matters here; the number is dropped, and the runner hands over the
            // original text when the line runs.
            if (!ToFloat(text, v)) return "a finite number for " + f.name + ", got " + Quoted(text);
            return {};
        }
        case FieldKind::Bool:
            // 0 and 1 stand in for false and true; other numbers are refused.
            if (j.is_boolean() || (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)))
                return {};
            return "true or false for " + f.name + ", got " + Quoted(text);
        case FieldKind::String: return {};
        default: return {};
    }
}

// Checks one line and fills in its command. It holds references to the command, its words and the
// limits, so it must not outlive them; ParseScript uses it as a temporary.
class LineParser {
public:
    LineParser(ScriptCommand& c, const ScriptLimits& limits) : c_(c), w_(c.words), limits_(limits) {}

    // Empty when the line is sound, else what was expected.
    std::string Parse() {
        // Needs at least one word, which ParseScript ensures by skipping empty lines. argc leaves
        // the command out, so w_[argc] is the last word.
        const std::string& cmd = w_[0];
        const std::size_t argc = w_.size() - 1;
        if (cmd == "load") return Load(argc);
        if (cmd == "frames") return FramesLine(argc);
        if (cmd == "seconds") return Seconds(argc);
        if (cmd == "press" || cmd == "release" || cmd == "tap") {
            c_.op = cmd == "press" ? ScriptOp::Press : cmd == "release" ? ScriptOp::Release : ScriptOp::Tap;
            // The path is not looked up, because the scene it belongs to may only be loaded by an
            // earlier line of the same script.
            return argc == 1 ? "" : cmd + " OBJ";
        }
        if (cmd == "call") return Call(argc);
        if (cmd == "set") return Set(argc);
        if (cmd == "setfield") return SetField(argc);
        if (cmd == "setting") return Setting(argc);
        if (cmd == "unset") {
            c_.op = ScriptOp::Unset;
            return argc == 1 ? "" : "unset KEY";
        }
        if (cmd == "teleport") return Teleport(argc);
        if (cmd == "dump") {
            c_.op = ScriptOp::Dump;
            return argc == 1 ? "" : "dump GameManager or dump OBJ";
        }
        if (cmd == "expect") return Expect(argc);
        if (cmd == "drive") return DriveLine(argc, c_, w_);
        return "a command (load, frames, seconds, press, release, tap, call, set, setfield, setting, unset, "
               "teleport, dump, expect, drive), got " + Quoted(cmd);
    }

private:
    std::string Load(std::size_t argc) {
        c_.op = ScriptOp::Load;
        // With three scenes this reads "from 0 to 2". With none, the check below refuses every
        // index, and the text says why.
        const std::string range = limits_.sceneCount > 0
                                      ? "from 0 to " + std::to_string(limits_.sceneCount - 1) + " (listed in scenes.json)"
                                      : "listed in scenes.json, which lists none";
        if (argc != 1) return "load N, with N a scene index " + range;
        if (!ToInteger(w_[1], c_.count) || c_.count < 0 || c_.count >= limits_.sceneCount)
            return "a scene index " + range + " after load, got " + Quoted(w_[1]);
        return {};
    }
    std::string FramesLine(std::size_t argc) {
        c_.op = ScriptOp::Frames;
        const std::string want = "frames N, with N a frame count from 0 to " + std::to_string(kMaxScriptFrames);
        if (argc != 1) return want;
        if (!ToInteger(w_[1], c_.count) || c_.count < 0 || c_.count > kMaxScriptFrames)
            return want + ", got " + Quoted(w_[1]);
        return {};
    }
    std::string Seconds(std::size_t argc) {
        c_.op = ScriptOp::Seconds;
        const std::string want = "seconds S, with S from 0 to " + std::to_string(static_cast<long>(kMaxScriptSeconds));
        if (argc != 1) return want;
        // Sets only the seconds; FramesWithinLimit works out the frame count once the line has
        // passed.
        if (!ToFloat(w_[1], c_.seconds) || c_.seconds < 0 || c_.seconds > kMaxScriptSeconds)
            return want + ", got " + Quoted(w_[1]);
        return {};
    }
    std::string Call(std::size_t argc) {
        c_.op = ScriptOp::Call;
        if (argc < 2 || argc > 3) return "call OBJ OP [INT]";
        if (argc == 3) {
            // Lets the runner tell a call with 0 from a call with no argument, as count alone
            // cannot show the difference.
            c_.hasCount = true;
            if (!ToInteger(w_[3], c_.count) || c_.count < INT_MIN || c_.count > INT_MAX)
                return "call OBJ OP [INT], with INT from " + std::to_string(INT_MIN) + " to " +
                       std::to_string(INT_MAX) + ", got " + Quoted(w_[3]);
        }
        return {};
    }
    std::string Set(std::size_t argc) {
        c_.op = ScriptOp::Set;
        // RecordField cuts the prefix off by length, so a word without it must be turned away
        // first.
        if (argc != 2 || w_[1].rfind(kRecordPrefix, 0) != 0) return "set GameManager.FIELD VALUE";
        const FieldDesc* f = nullptr;
        // An empty answer means f was found, so it can be dereferenced on the next line.
        if (std::string why = RecordField(w_[1], f); !why.empty()) return why;
        return CheckValueFor(*f, w_[2]);
    }
    std::string SetField(std::size_t argc) {
        c_.op = ScriptOp::SetField;
        if (argc != 4) return "setfield OBJ TYPE FIELD VALUE";
        const FieldDesc* f = nullptr;
        if (std::string why = ComponentField(w_[2], w_[3], f); !why.empty()) return why;
        // A null f with no error stands for "enabled". It takes only true or false, while ordinary
        // Bool fields also take 0 and 1.
        if (!f) {
            const nlohmann::json j = ParseScriptValue(w_[4]);
            return j.is_boolean() ? "" : "true or false for enabled, got " + Quoted(w_[4]);
        }
        return CheckValueFor(*f, w_[4]);
    }
    std::string Setting(std::size_t argc) {
        c_.op = ScriptOp::Setting;
        if (argc != 3) return "setting KEY int|float|string VALUE";
        const std::string& kind = w_[2];
        if (kind == "int") {
            c_.settingKind = SettingKind::Int;
            if (!ToInteger(w_[3], c_.count) || c_.count < INT_MIN || c_.count > INT_MAX)
                return "an integer value from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) +
                       ", got " + Quoted(w_[3]);
        } else if (kind == "float") {
            c_.settingKind = SettingKind::Float;
            double v;
            if (!ToFloat(w_[3], v)) return "a finite float value, got " + Quoted(w_[3]);
            // Float settings are handed to the runner through the first number slot; string
            // settings need no check and are read from the words.
            c_.numbers[0] = static_cast<float>(v);
        } else if (kind == "string") {
            c_.settingKind = SettingKind::String;
        } else {
            return "a type of int, float or string, got " + Quoted(kind);
        }
        return {};
    }
    std::string Teleport(std::size_t argc) {
        c_.op = ScriptOp::Teleport;
        if (argc != 4 && argc != 5) return "teleport OBJ X Y Z [YAW]";
        // Word i goes to slot i - 2: in "teleport Bike 1 2 3 90" the position fills slots 0 to 2
        // and the yaw, word 5, goes to slot 3.
        for (std::size_t i = 2; i <= argc; ++i) {
            double v;
            if (!ToFloat(w_[i], v)) return "a finite number, got " + Quoted(w_[i]);
            c_.numbers[i - 2] = static_cast<float>(v);
        }
        return {};
    }
    std::string Expect(std::size_t argc) {
        // expect WHAT... VALUE [TOLERANCE]; WHAT takes 1 to 4 words by its kind.
        c_.op = ScriptOp::Expect;
        if (argc < 2) return "expect WHAT VALUE [TOLERANCE]";
        const std::string& what = w_[1];
        // Handled apart because its line has a form of its own that the table below does not
        // describe.
        if (what == "reached") return ExpectReachedLine(argc, c_);
        struct Kind {
            std::string_view name;
            ExpectKind kind;
            // Counts the words of WHAT including the kind itself, so a position, with its object
            // and axis, has 3.
            std::size_t words;
        };
        static constexpr Kind kKinds[] = {
            {"active", ExpectKind::Active, 2},   {"activeInHierarchy", ExpectKind::ActiveInHierarchy, 2},
            {"position", ExpectKind::Position, 3}, {"local", ExpectKind::Local, 3},
            {"scale", ExpectKind::Scale, 3},     {"setting", ExpectKind::Setting, 2},
            {"timescale", ExpectKind::TimeScale, 1}, {"scene", ExpectKind::Scene, 1},
            {"field", ExpectKind::Field, 4},
        };
        // Stays 0 when neither the record prefix nor the table matches, which marks an unknown
        // kind.
        std::size_t words = 0;
        if (what.rfind(kRecordPrefix, 0) == 0) {
            c_.expect = ExpectKind::Record;
            words = 1;
        }
        for (const Kind& k : kKinds)
            if (what == k.name) {
                c_.expect = k.kind;
                words = k.words;
            }
        if (words == 0)
            return "something to expect: GameManager.FIELD, active, activeInHierarchy, position, local, scale, "
                   "setting, timescale, scene or field, got " + Quoted(what);
        // For "expect position Bike x 5 0.1" words is 3 and argc is 5, so the value is word 4 and
        // the tolerance word 5. Leaving out the tolerance makes argc 4; fewer or more words are
        // refused.
        if (argc < words + 1 || argc > words + 2) return "expect " + Printable(what) + " ... VALUE [TOLERANCE]";
        c_.valueWord = words + 1;
        if (argc == words + 2) {
            double tol;
            if (!ToFloat(w_[words + 2], tol) || tol < 0) return "a tolerance of 0 or more, got " + Quoted(w_[words + 2]);
            c_.tolerance = static_cast<float>(tol);
        }
        const FieldDesc* f = nullptr;
        // The word count has been checked by now, so the words read here exist. Field names are
        // checked, but the expected value is not matched against the field's type.
        switch (c_.expect) {
            case ExpectKind::Record: return RecordField(what, f);
            case ExpectKind::Position:
            case ExpectKind::Local:
            case ExpectKind::Scale:
                c_.axis = AxisIndex(w_[3]);
                return c_.axis < 0 ? "an axis x, y or z, got " + Quoted(w_[3]) : "";
            case ExpectKind::Field: return ComponentField(w_[3], w_[4], f);
            default: return {};
        }
    }

    // Expects the word with its prefix still on. On an error f is null.
    static std::string RecordField(const std::string& word, const FieldDesc*& f) {
        const std::string field = word.substr(kRecordPrefix.size());
        const TypeDesc* d = TypeRegistry::Global().Find("GameManager");
        f = d ? d->FindField(field) : nullptr;
        return f ? "" : "a field of GameManager, but " + Quoted(field) + " is not one";
    }
    // A registered type and one of its fields; f stays null for "enabled".
    static std::string ComponentField(const std::string& type, const std::string& field, const FieldDesc*& f) {
        const TypeDesc* d = TypeRegistry::Global().Find(type);
        // A registered type that has no factory is refused as well, because it cannot be used as a
        // component here.
        if (!d || !d->factory) return "a component type, but " + Quoted(type) + " is not one (see --list-types)";
        f = nullptr;
        if (field == "enabled") return {};
        f = d->FindField(field);
        return f ? "" : "a field of " + Printable(type) + ", but " + Quoted(field) + " is not one";
    }

    ScriptCommand& c_;
    const std::vector<std::string>& w_;
    const ScriptLimits& limits_;
};

// Seconds and drive times turn into frames at the run's frame time, which
// may make more frames of them than the runner ever runs.
std::string FramesWithinLimit(ScriptCommand& c, const ScriptLimits& limits) {
    if (c.op != ScriptOp::Seconds && c.op != ScriptOp::Drive) return {};
    const auto frames = FramesForSeconds(c.seconds, limits.frameTime);
    if (!frames) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "at most %lld frames, but %g s at the frame time of %g s make %.0f",
                      kMaxScriptFrames, c.seconds, limits.frameTime, std::ceil(c.seconds / limits.frameTime));
        return buf;
    }
    // Only the seconds command keeps this count. A drive is checked against the same limit, but
    // RideDriver works out its own frames from the time.
    if (c.op == ScriptOp::Seconds) c.count = *frames;
    return {};
}

}  // namespace

std::optional<long long> FramesForSeconds(double seconds, double frameTime) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(seconds >= 0) || !(frameTime > 0)) return std::nullopt;
    // The small allowance keeps 1.5 s at 1/60 at 90 frames, not 91.
    const double frames = std::ceil(seconds / frameTime - 1e-4);
    // Compared as a double before the cast, since converting a double too large for long long is
    // undefined. Part frames round up: 0.02 s at 1/60 is 1.2 frames and gives 2.
    if (!(frames <= static_cast<double>(kMaxScriptFrames))) return std::nullopt;
    return frames < 0 ? 0 : static_cast<long long>(frames);
}

// Quotes may start or end inside a word, so a"b c"d is the single word ab cd, and there is no
// escape for a quote. A # outside quotes ends the line even in mid-word. On false, words may be
// partly filled.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    // have records that a word has begun even if it holds no characters, so "" gives an empty word
    // while a run of blanks gives none.
    bool inQuote = false, have = false;
    for (const char c : line) {
        if (inQuote) {
            if (c == '"') inQuote = false;
            else cur += c;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            inQuote = true;
            have = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuote) return false;
    if (have) words.push_back(cur);
    return true;
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, const std::string& name,
                                                      const ScriptLimits& limits, std::string& error) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline is still read, and a newline at the very end does not add
        // an empty line.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // an editor.
        ++number;
        const std::string where = Printable(name) + ":" + std::to_string(number) + ": ";
        if (std::string bad = NotText(raw); !bad.empty()) {
            error = where + "expected a line of text, got " + bad;
            return std::nullopt;
        }
        ScriptCommand c;
        c.line = number;
        if (!SplitWords(std::string(raw), c.words)) {
            error = where + "expected a closing double quote";
            return std::nullopt;
        }
        if (c.words.empty()) continue;
        std::string why = LineParser(c, limits).Parse();
        // Runs only on a sound line, since it reads the op and seconds that LineParser has just
        // set.
        if (why.empty()) why = FramesWithinLimit(c, limits);
        if (!why.empty()) {
            error = where + "expected " + why;
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    // A script of only blanks and comments is an error; otherwise it would end with exit code 0
    // without having checked anything.
    if (commands.empty()) {
        error = Printable(name) + ": expected at least one command, but the script has none";
        return std::nullopt;
    }
    return commands;
}

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
    std::string text;
    if (std::string why = ReadWholeFile(path, kMaxScriptFileBytes, text); !why.empty()) {
        error = Printable(path) + ": cannot read the script: " + why;
        return std::nullopt;
    }
    return text;
}

}  // namespace rm
