#include "app/runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/inspect.h"
#include "app/ride_driver.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

constexpr long kMaxLoadFrames = 100000;

bool ToLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

int AxisIndex(const std::string& a) {
    if (a == "x") return 0;
    if (a == "y") return 1;
    if (a == "z") return 2;
    return -1;
}

}  // namespace

bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    bool inQuote = false, have = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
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

Runner::Runner(Engine& engine, float frameTime, std::ostream& out, std::ostream& err)
    : engine_(engine), frameTime_(frameTime), out_(out), err_(err) {}

int Runner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        err_ << path << ": cannot open the script\n";
        return kBadInput;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), path);
}

int Runner::RunText(const std::string& text, const std::string& name) {
    name_ = name;
    // Read every line first, so a malformed line stops the run before it starts.
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line l{number, {}};
        if (!SplitWords(raw, l.words)) return Bad(l, "a closing double quote");
        if (!l.words.empty()) lines.push_back(std::move(l));
    }
    for (const Line& l : lines) {
        const int rc = Execute(l);
        if (rc != kOk) return rc;
    }
    return kOk;
}

int Runner::Bad(const Line& line, const std::string& why) {
    err_ << name_ << ":" << line.number << ": expected " << why << "\n";
    return kBadInput;
}

void Runner::Frames(long n) {
    for (long i = 0; i < n && !engine_.quitRequested(); ++i) engine_.Frame(frameTime_);
}

int Runner::Execute(const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    const std::size_t argc = w.size() - 1;
    Scene* scene = engine_.scene();
    auto object = [&](const std::string& path) -> SceneObject* { return scene ? scene->Lookup(path) : nullptr; };

    if (cmd == "load") {
        long n;
        if (argc != 1 || !ToLong(w[1], n)) return Bad(line, "load N, with N a scene index");
        const int index = static_cast<int>(n);
        if (index < 0 || index >= static_cast<int>(engine_.scenes().sceneNames().size()))
            return Bad(line, "a scene index listed in scenes.json, got " + w[1]);
        engine_.scenes().LoadScene(index);
        for (long f = 0; f < kMaxLoadFrames; ++f) {
            engine_.Frame(frameTime_);
            if (!engine_.scenes().loadPending()) break;
        }
        Scene* s = engine_.scene();
        if (!s || s->buildIndex() != index || !engine_.scenes().lastError().empty())
            return Bad(line, "scene " + w[1] + " to load: " + engine_.scenes().lastError());
        return kOk;
    }
    if (cmd == "frames") {
        long n;
        if (argc != 1 || !ToLong(w[1], n) || n < 0) return Bad(line, "frames N, with N a frame count");
        Frames(n);
        return kOk;
    }
    if (cmd == "seconds") {
        float s;
        if (argc != 1 || !ToFloat(w[1], s) || s < 0) return Bad(line, "seconds S, with S seconds");
        Frames(static_cast<long>(std::ceil(s / frameTime_ - 1e-4)));
        return kOk;
    }
    if (cmd == "press" || cmd == "release" || cmd == "tap") {
        if (argc != 1) return Bad(line, cmd + " OBJ");
        SceneObject* o = object(w[1]);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b) return Bad(line, "a HUD button at \"" + w[1] + "\"");
        if (cmd == "press" || cmd == "tap") b->Press();
        if (cmd == "tap") {
            Frames(1);
            // The frame may have unloaded the scene with the button.
            o = engine_.scene() ? engine_.scene()->Lookup(w[1]) : nullptr;
            b = o ? o->GetComponent<Button>() : nullptr;
            if (b) b->Release();
        }
        if (cmd == "release") b->Release();
        return kOk;
    }
    if (cmd == "call") {
        long arg = 0;
        if (argc < 2 || argc > 3 || (argc == 3 && !ToLong(w[3], arg))) return Bad(line, "call OBJ OP [INT]");
        SceneObject* o = object(w[1]);
        if (!o) return Bad(line, "an object at \"" + w[1] + "\"");
        const int called = argc == 3 ? o->SendMessage(w[2], static_cast<int>(arg)) : o->SendMessage(w[2]);
        if (called == 0) return Bad(line, "an operation \"" + w[2] + "\" on \"" + w[1] + "\"");
        return kOk;
    }
    if (cmd == "set") {
        const std::string prefix = "GameManager.";
        if (argc != 2 || w[1].rfind(prefix, 0) != 0) return Bad(line, "set GameManager.FIELD VALUE");
        std::string why = SetRecordField(w[1].substr(prefix.size()), w[2], scene);
        if (!why.empty()) return Bad(line, why);
        return kOk;
    }
    if (cmd == "setfield") {
        if (argc != 4) return Bad(line, "setfield OBJ TYPE FIELD VALUE");
        SceneObject* o = object(w[1]);
        if (!o) return Bad(line, "an object at \"" + w[1] + "\"");
        std::string why = SetComponentField(*o, w[2], w[3], w[4]);
        if (!why.empty()) return Bad(line, why);
        return kOk;
    }
    if (cmd == "setting") {
        if (argc != 3) return Bad(line, "setting KEY int|float|string VALUE");
        Settings& s = engine_.settings();
        if (w[2] == "int") {
            long v;
            if (!ToLong(w[3], v) || v < INT32_MIN || v > INT32_MAX) return Bad(line, "an integer value");
            s.SetInt(w[1], static_cast<int>(v));
        } else if (w[2] == "float") {
            float v;
            if (!ToFloat(w[3], v)) return Bad(line, "a float value");
            s.SetFloat(w[1], v);
        } else if (w[2] == "string") {
            s.SetString(w[1], w[3]);
        } else {
            return Bad(line, "a type of int, float or string");
        }
        return kOk;
    }
    if (cmd == "unset") {
        if (argc != 1) return Bad(line, "unset KEY");
        engine_.settings().DeleteKey(w[1]);
        return kOk;
    }
    if (cmd == "teleport") {
        float v[4] = {0, 0, 0, 0};
        if (argc != 4 && argc != 5) return Bad(line, "teleport OBJ X Y Z [YAW]");
        for (std::size_t i = 2; i <= argc; ++i)
            if (!ToFloat(w[i], v[i - 2])) return Bad(line, "a number, got \"" + w[i] + "\"");
        SceneObject* o = object(w[1]);
        if (!o) return Bad(line, "an object at \"" + w[1] + "\"");
        o->transform().SetPosition(Vec3(v[0], v[1], v[2]));
        if (argc == 5) o->transform().SetEulerAngles(Vec3(0, v[3], 0));
        if (auto* rb = o->GetComponent<RigidBody>()) {
            rb->SetVelocity(Vec3(0));
            rb->SetAngularVelocity(Vec3(0));
        }
        return kOk;
    }
    if (cmd == "dump") {
        if (argc != 1) return Bad(line, "dump GameManager or dump OBJ");
        if (w[1] == "GameManager") {
            out_ << DumpRecord().dump() << "\n";
            return kOk;
        }
        SceneObject* o = object(w[1]);
        if (!o) return Bad(line, "an object at \"" + w[1] + "\"");
        out_ << DumpObject(*o).dump() << "\n";
        return kOk;
    }
    if (cmd == "drive") {
        float s = kDefaultDriveSeconds;
        if (argc < 1 || argc > 2 || (argc == 2 && (!ToFloat(w[2], s) || s < 0))) return Bad(line, "drive OBJ [SECONDS]");
        out_ << DescribeDrive(w[1], DriveToward(engine_, w[1], s, frameTime_, [&] { Frames(1); })) << "\n";
        return kOk;
    }
    if (cmd == "expect" && argc == 2 && w[1] == "reached") return ExpectReached(line, object(w[2]));
    if (cmd == "expect") {
        // expect WHAT... VALUE [TOLERANCE]; WHAT takes 1 to 4 words by its kind.
        if (argc < 2) return Bad(line, "expect WHAT VALUE [TOLERANCE]");
        const std::string& what = w[1];
        std::size_t whatWords = 1;
        if (what == "active" || what == "activeInHierarchy" || what == "setting") whatWords = 2;
        else if (what == "position" || what == "local" || what == "scale") whatWords = 3;
        else if (what == "field") whatWords = 4;
        if (argc < whatWords + 1 || argc > whatWords + 2) return Bad(line, "expect " + what + " ... VALUE [TOLERANCE]");
        const std::string& expected = w[whatWords + 1];
        float tol = 1e-3f;
        if (argc == whatWords + 2 && (!ToFloat(w[whatWords + 2], tol) || tol < 0))
            return Bad(line, "a tolerance, got \"" + w[whatWords + 2] + "\"");

        nlohmann::json actual;
        if (what.rfind("GameManager.", 0) == 0) {
            std::string why;
            if (!ReadRecordField(what.substr(12), actual, why)) return Bad(line, why);
        } else if (what == "active" || what == "activeInHierarchy") {
            SceneObject* o = object(w[2]);
            if (!o) return Bad(line, "an object at \"" + w[2] + "\"");
            actual = what == "active" ? o->activeSelf() : o->activeInHierarchy();
        } else if (what == "position" || what == "local" || what == "scale") {
            SceneObject* o = object(w[2]);
            if (!o) return Bad(line, "an object at \"" + w[2] + "\"");
            const int ax = AxisIndex(w[3]);
            if (ax < 0) return Bad(line, "an axis x, y or z");
            const Vec3 v = what == "position" ? o->transform().position()
                           : what == "local"  ? o->transform().localPosition()
                                              : o->transform().localScale();
            actual = v[ax];
        } else if (what == "setting") {
            auto v = engine_.settings().Get(w[2]);
            if (!v) actual = "missing";
            else std::visit([&](const auto& x) { actual = x; }, *v);
        } else if (what == "timescale") {
            actual = engine_.timeScale();
        } else if (what == "scene") {
            Scene* s = engine_.scene();
            long idx;
            if (ToLong(expected, idx)) actual = s ? s->buildIndex() : -1;
            else actual = s ? s->name() : "";
        } else if (what == "field") {
            SceneObject* o = object(w[2]);
            if (!o) return Bad(line, "an object at \"" + w[2] + "\"");
            std::string why;
            if (!ReadComponentField(*o, w[3], w[4], actual, why)) return Bad(line, why);
        } else {
            return Bad(line, "something to expect: GameManager.FIELD, active, position, local, scale, setting, "
                             "timescale, scene or field");
        }
        if (!ValueMatches(actual, expected, tol)) {
            err_ << "expect failed: " << name_ << ":" << line.number << ": " << what << ": expected " << expected
                 << ", got " << (actual.is_string() ? actual.get<std::string>() : actual.dump()) << "\n";
            return kExpectFailed;
        }
        return kOk;
    }
    return Bad(line, "a command (load, frames, seconds, press, release, tap, call, set, setfield, setting, unset, "
                     "teleport, dump, expect, drive), got \"" + cmd + "\"");
}

int Runner::ExpectReached(const Line& line, const SceneObject* target) {
    if (!target) return Bad(line, "an object at \"" + line.words[2] + "\"");
    const float d = engine_.scene() ? DistanceFromPlayer(*engine_.scene(), *target) : -1.0f;
    if (d >= 0 && d <= kDriveReach) return kOk;
    err_ << "expect failed: " << name_ << ":" << line.number << ": reached " << line.words[2] << ": expected within "
         << kDriveReach << ", got " << (d < 0 ? std::string("no vehicle") : std::to_string(d)) << "\n";
    return kExpectFailed;
}

}  // namespace rm
