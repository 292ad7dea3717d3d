/*
 * Runs a checked script against the engine, one command after another, and turns what happens into
 * an exit code. StartText has the whole text parsed, then Play holds the run as a coroutine that
 * suspends after each game frame, so Resume can drive it to the end or in slices. Commands that
 * need frames are handled in Play itself, and the others go through Execute within a single step.
 * Helpers return kOk or an exit code, and the first code that is not kOk ends the run. Bad and
 * Expect write the reason to err_ before that code goes back.
 */
#include "app/runner.h"

#include <cmath>
#include <ostream>

#include "app/inspect.h"
#include "app/drive_script.h"
#include "app/ride_driver.h"
#include "game/state/game_manager.h"
#include "platform/core/printable.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// Bounds the wait in a load command: when it runs out, Loaded judges whatever scene is running
// then.
constexpr long kMaxLoadFrames = 100000;

}  // namespace

// The default frame function keeps a reference to the engine, so the engine must outlive the
// runner even before SetFrame puts another function in its place.
Runner::Runner(Engine& engine, float frameTime, std::ostream& out, std::ostream& err)
    : engine_(engine), frameTime_(frameTime), out_(out), err_(err), frame_([&engine](float dt) { engine.Frame(dt); }) {}

int Runner::RunFile(const std::string& path) {
    StartFile(path);
    Resume([] { return true; });
    return exitCode();
}

int Runner::RunText(const std::string& text, const std::string& name) {
    StartText(text, name);
    Resume([] { return true; });
    return exitCode();
}

bool Runner::StartFile(const std::string& path) {
    std::string error;
    auto text = ReadScriptFile(path, error);
    if (!text) {
        // An empty run makes exitCode() fall back to startCode_; a run left from an earlier script
        // would answer with its own result instead.
        run_ = ScriptRun();
        err_ << error << "\n";
        startCode_ = kBadInput;
        return false;
    }
    return StartText(*text, path);
}

bool Runner::StartText(const std::string& text, const std::string& name) {
    // The old run goes first, so a script that fails the check below leaves nothing to resume and
    // exitCode() reports startCode_.
    run_ = ScriptRun();
    framesRun_ = 0;
    name_ = Printable(name);
    ScriptLimits limits;
    limits.sceneCount = static_cast<int>(engine_.scenes().sceneNames().size());
    limits.frameTime = frameTime_;
    std::string error;
    // Takes the raw name because ParseScript makes it printable itself; name_ holds the printable
    // form for messages during the run.
    auto commands = ParseScript(text, name, limits, error);
    if (!commands) {
        err_ << error << "\n";
        startCode_ = kBadInput;
        return false;
    }
    startCode_ = kOk;
    // Play takes the commands by value, so they live in the coroutine's own frame and stay valid
    // across suspensions after this function has returned. The coroutine also uses this runner,
    // which must therefore stay in place while a run is unfinished.
    run_ = Play(std::move(*commands));
    return true;
}

void Runner::Frame() {
    frame_(frameTime_);
    ++framesRun_;
}

// Every command that waits on the game runs its frames here, stopping after
// each one; the rest run in Execute.
ScriptRun Runner::Play(std::vector<ScriptCommand> commands) {
    for (const ScriptCommand& c : commands) {
        int rc = kOk;
        switch (c.op) {
            case ScriptOp::Load:
                engine_.scenes().LoadScene(static_cast<int>(c.count));
                // At least one frame runs before loadPending() is asked. The wait ends when the
                // load is done, when the game quits or at kMaxLoadFrames, and Loaded then tells
                // these apart.
                for (long f = 0; f < kMaxLoadFrames && !engine_.quitRequested(); ++f) {
                    Frame();
                    co_await ScriptRun::FrameDone{};
                    if (!engine_.scenes().loadPending()) break;
                }
                rc = Loaded(c);
                break;
            case ScriptOp::Frames:
            case ScriptOp::Seconds:   // the frames were worked out with the check
                for (long long i = 0; i < c.count && !engine_.quitRequested(); ++i) {
                    Frame();
                    co_await ScriptRun::FrameDone{};
                }
                break;
            case ScriptOp::Press:
            case ScriptOp::Release:
            case ScriptOp::Tap:
                rc = PressOrRelease(c);
                // A tap is a press, one frame with the button held, and a release. If the press
                // itself asks to quit, the frame is skipped but the button is still let go.
                if (rc == kOk && c.op == ScriptOp::Tap) {
                    if (!engine_.quitRequested()) {
                        Frame();
                        co_await ScriptRun::FrameDone{};
                    }
                    ReleaseTapped(c);
                }
                break;
            case ScriptOp::Drive: {
                // The driver lives across the suspensions below. Steer sets the buttons before
                // each frame, Rode counts the frame after it, and Finish releases the buttons once
                // Steer says the ride is over.
                RideDriver driver(engine_, c.words[1], static_cast<float>(c.seconds), frameTime_);
                while (driver.Steer()) {
                    // After a quit the ride plays out its time with no frames, as the rest of the line does.
                    if (!engine_.quitRequested()) {
                        Frame();
                        co_await ScriptRun::FrameDone{};
                    }
                    // Counts the time even when no frame ran: after a quit this is what moves the
                    // driver toward its frame limit, and without it the loop might not end.
                    driver.Rode();
                }
                // A ride that falls short is reported but is not a failure, since rc stays kOk; a
                // script that cares follows it with an expect reached line.
                out_ << DescribeDrive(c.words[1], driver.Finish()) << "\n";
                break;
            }
            default: rc = Execute(c); break;
        }
        // Checked before the quit, so a line that fails in the same step as a quit still decides
        // the exit code.
        if (rc != kOk) co_return rc;
        if (engine_.quitRequested()) {
            if (stopWhenQuit_ && engine_.closedByWindow()) {
                err_ << name_ << ":" << c.line << ": the window was closed; the rest of the script did not run\n";
                co_return kExpectFailed;
            }
            // The game asked to quit (the quit panel's yes): the run ends here, with what held so far.
            break;
        }
    }
    co_return kOk;
}

// Callers pass a phrase that reads on after "expected", and can return the result directly because
// it is always kBadInput.
int Runner::Bad(const ScriptCommand& c, const std::string& why) {
    err_ << name_ << ":" << c.line << ": expected " << why << "\n";
    return kBadInput;
}

int Runner::Loaded(const ScriptCommand& c) {
    const int index = static_cast<int>(c.count);
    Scene* s = engine_.scene();
    // Comes first because a quit cuts the wait short, and a scene that is not there yet is then no
    // fault of the script.
    if (engine_.quitRequested()) return kOk;   // the run ends after this line
    // The scene manager has said what was wrong with the file.
    if (!engine_.scenes().lastError().empty()) return Bad(c, "scene " + c.words[1] + " to load");
    // Catches a load that left no scene or a different one running, including a wait that ran out
    // of frames.
    if (!s || s->buildIndex() != index) return Bad(c, "scene " + c.words[1] + " to be running after the load");
    return kOk;
}

int Runner::PressOrRelease(const ScriptCommand& c) {
    Scene* scene = engine_.scene();
    SceneObject* o = scene ? scene->Lookup(c.words[1]) : nullptr;
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return Bad(c, "a HUD button at " + Quoted(c.words[1]));
    // Tap comes here too and takes the press branch; its release follows in ReleaseTapped.
    if (c.op == ScriptOp::Release) b->Release();
    else b->Press();
    return kOk;
}

void Runner::ReleaseTapped(const ScriptCommand& c) {
    // The frame may have unloaded the scene with the button.
    SceneObject* o = engine_.scene() ? engine_.scene()->Lookup(c.words[1]) : nullptr;
    // Looks the button up again rather than keeping a pointer across the frame, and does nothing
    // if it is gone, unlike PressOrRelease, which reports a missing button.
    if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->Release();
}

// Relies on the parser for word counts and number ranges, so words are indexed directly and the
// casts of c.count to int lose nothing. What depends on the running scene, such as whether an
// object exists, is checked here.
int Runner::Execute(const ScriptCommand& c) {
    const auto& w = c.words;
    Scene* scene = engine_.scene();
    auto object = [&](const std::string& path) -> SceneObject* { return scene ? scene->Lookup(path) : nullptr; };
    auto noObject = [&](const std::string& path) { return Bad(c, "an object at " + Quoted(path)); };

    switch (c.op) {
        case ScriptOp::Call: {
            SceneObject* o = object(w[1]);
            if (!o) return noObject(w[1]);
            // Leaving out INT is not the same as passing 0: it picks the overload without an
            // argument. A result of 0 means nothing took the message, which counts as bad input.
            const int called = c.hasCount ? o->SendMessage(w[2], static_cast<int>(c.count)) : o->SendMessage(w[2]);
            if (called == 0) return Bad(c, "an operation " + Quoted(w[2]) + " on " + Quoted(w[1]));
            return kOk;
        }
        case ScriptOp::Set: {
            // LineParser::Set has already made sure of the prefix, so cutting it off leaves just
            // the field name.
            const std::string why = SetRecordField(w[1].substr(kRecordPrefix.size()), w[2], scene);
            return why.empty() ? kOk : Bad(c, why);
        }
        case ScriptOp::SetField: {
            SceneObject* o = object(w[1]);
            if (!o) return noObject(w[1]);
            const std::string why = SetComponentField(*o, w[2], w[3], w[4]);
            return why.empty() ? kOk : Bad(c, why);
        }
        case ScriptOp::Setting: {
            Settings& s = engine_.settings();
            switch (c.settingKind) {
                case SettingKind::Int: s.SetInt(w[1], static_cast<int>(c.count)); break;
                case SettingKind::Float: s.SetFloat(w[1], c.numbers[0]); break;
                case SettingKind::String: s.SetString(w[1], w[3]); break;
            }
            return kOk;
        }
        case ScriptOp::Unset: engine_.settings().DeleteKey(w[1]); return kOk;
        case ScriptOp::Teleport: {
            SceneObject* o = object(w[1]);
            if (!o) return noObject(w[1]);
            const float* v = c.numbers;
            o->transform().SetPosition(Vec3(v[0], v[1], v[2]));
            // Six words are the command, the object, X Y Z and a yaw. With a yaw the turns about x
            // and z become 0; without one the rotation is left alone.
            if (w.size() == 6) o->transform().SetEulerAngles(Vec3(0, v[3], 0));
            // Without this a moving body would carry its old speed and spin on from the new place.
            if (auto* rb = o->GetComponent<RigidBody>()) {
                rb->SetVelocity(Vec3(0));
                rb->SetAngularVelocity(Vec3(0));
            }
            return kOk;
        }
        case ScriptOp::Dump: {
            // This word is taken for the record before objects are looked up, so a scene object at
            // that very path cannot be dumped.
            if (w[1] == "GameManager") {
                out_ << DumpRecord().dump() << "\n";
                return kOk;
            }
            SceneObject* o = object(w[1]);
            if (!o) return noObject(w[1]);
            out_ << DumpObject(*o).dump() << "\n";
            return kOk;
        }
        // The switch has no default, which lets compilers that warn about unhandled enum values
        // point out a new ScriptOp.
        case ScriptOp::Expect: return Expect(c);
        // Run by Play, frame by frame.
        case ScriptOp::Load:
        case ScriptOp::Frames:
        case ScriptOp::Seconds:
        case ScriptOp::Press:
        case ScriptOp::Release:
        case ScriptOp::Tap:
        case ScriptOp::Drive: break;
    }
    return kOk;
}

int Runner::Expect(const ScriptCommand& c) {
    const auto& w = c.words;
    const std::string& what = w[1];
    const std::string& expected = w[c.valueWord];
    Scene* scene = engine_.scene();
    SceneObject* o = nullptr;
    // These kinds carry an object path as their second word after expect. A missing object is bad
    // input, exit code 2, not a failed expectation, exit code 1.
    const bool onObject = c.expect == ExpectKind::Active || c.expect == ExpectKind::ActiveInHierarchy ||
                          c.expect == ExpectKind::Position || c.expect == ExpectKind::Local ||
                          c.expect == ExpectKind::Scale || c.expect == ExpectKind::Field;
    if (onObject) {
        o = scene ? scene->Lookup(w[2]) : nullptr;
        if (!o) return Bad(c, "an object at " + Quoted(w[2]));
    }

    nlohmann::json actual;
    std::string why;
    switch (c.expect) {
        case ExpectKind::Record:
            if (!ReadRecordField(what.substr(kRecordPrefix.size()), actual, why)) return Bad(c, why);
            break;
        case ExpectKind::Active: actual = o->activeSelf(); break;
        case ExpectKind::ActiveInHierarchy: actual = o->activeInHierarchy(); break;
        case ExpectKind::Position: actual = o->transform().position()[c.axis]; break;
        case ExpectKind::Local: actual = o->transform().localPosition()[c.axis]; break;
        case ExpectKind::Scale: actual = o->transform().localScale()[c.axis]; break;
        case ExpectKind::Setting: {
            auto v = engine_.settings().Get(w[2]);
            // An unset key reads as this string, so it compares the same as a string setting that
            // holds the word missing.
            if (!v) actual = "missing";
            else std::visit([&](const auto& x) { actual = x; }, *v);
            break;
        }
        case ExpectKind::TimeScale: actual = engine_.timeScale(); break;
        case ExpectKind::Scene: {
            Scene* s = engine_.scene();
            // The form of the expected value picks what is compared: 2 is matched against the
            // build index, a word against the scene's name. With no scene running these are -1 and
            // an empty name.
            const nlohmann::json want = ParseScriptValue(expected);
            if (want.is_number_integer()) actual = s ? s->buildIndex() : -1;
            else actual = s ? s->name() : "";
            break;
        }
        case ExpectKind::Field:
            if (!ReadComponentField(*o, w[3], w[4], actual, why)) return Bad(c, why);
            break;
        case ExpectKind::Reached: {
            const SceneObject* target = scene ? scene->Lookup(w[2]) : nullptr;
            if (!target) return Bad(c, "an object at " + Quoted(w[2]));
            // Success is settled here; otherwise the value left in actual goes on to the shared
            // comparison and its message.
            if (ReachedBy(*scene, *target, actual)) return kOk;
            break;
        }
    }
    if (!ValueMatches(actual, expected, c.tolerance)) {
        // Strings are shown bare and other values as JSON text. Play stops at the first such
        // failure, so a run reports one at most.
        err_ << "expect failed: " << name_ << ":" << c.line << ": " << Printable(what) << ": expected "
             << Printable(expected) << ", got " << Printable(actual.is_string() ? actual.get<std::string>() : actual.dump())
             << "\n";
        return kExpectFailed;
    }
    return kOk;
}

}  // namespace rm
