#pragma once
// The tweening facility: move, rotate and scale scene objects toward per-axis
// targets on scaled game time, with eases, loops, delays and a completion
// operation sent by name to a target object.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/tween/easing.h"

namespace rm {

class Behaviour;
class SceneObject;
class Trace;

enum class TweenKind { Move, Rotate, Scale };
enum class LoopMode { None, Loop, PingPong };
const char* TweenKindName(TweenKind k);
bool ParseLoopMode(std::string_view name, LoopMode& out);

// One named option of a request, such as {"x", 10} or {"easetype", "linear"}.
// Names: x, y, z, position / rotation / scale (a Vec3 for all three axes),
// time, speed, delay, easetype, looptype, islocal, oncomplete, oncompletetarget.
// Names match without regard to case. The completion target may be an object,
// whose behaviours all hear the operation, or a behaviour, which alone hears
// it: two props looping on one object each follow only their own legs.
// Holding views, a request list costs no allocation, so a behaviour may
// repeat it every frame.
struct TweenOption {
    using Value = std::variant<float, bool, std::string_view, ObjectRef, Vec3, const Behaviour*>;
    std::string_view name;
    Value value;
    TweenOption(std::string_view n, float v) : name(n), value(v) {}
    TweenOption(std::string_view n, double v) : name(n), value(static_cast<float>(v)) {}
    TweenOption(std::string_view n, int v) : name(n), value(static_cast<float>(v)) {}
    TweenOption(std::string_view n, bool v) : name(n), value(v) {}
    TweenOption(std::string_view n, const char* v) : name(n), value(std::string_view(v)) {}
    TweenOption(std::string_view n, std::string_view v) : name(n), value(v) {}
    TweenOption(std::string_view n, const std::string& v) : name(n), value(std::string_view(v)) {}
    TweenOption(std::string_view n, ObjectRef v) : name(n), value(v) {}
    TweenOption(std::string_view n, const SceneObject* v) : name(n), value(ObjectRef(v)) {}
    TweenOption(std::string_view n, Vec3 v) : name(n), value(v) {}
    TweenOption(std::string_view n, const Behaviour* v) : name(n), value(v) {}
};
using TweenOptions = std::initializer_list<TweenOption>;

// A parsed request.
struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    bool axis[3] = {false, false, false};
    Vec3 target{0, 0, 0};
    bool local = false;          // world unless asked for
    float duration = 1.0f;       // seconds, unless speed is set
    float speed = 0.0f;          // units or degrees per second; > 0 wins over duration
    float delay = 0.0f;
    Ease ease = Ease::EaseOutExpo;
    LoopMode loop = LoopMode::None;
    std::string onComplete;      // operation name sent to onCompleteTarget
    ObjectRef onCompleteTarget;  // defaults to the tweened object
    // The behaviour on onCompleteTarget that asked, or null for every
    // behaviour there. Only compared with what the object still carries, never
    // followed on its own, so a behaviour removed meanwhile hears nothing.
    const Behaviour* onCompleteBehaviour = nullptr;
};

class Tweener {
public:
    explicit Tweener(Trace* trace = nullptr);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void MoveTo(SceneObject& obj, TweenOptions opts);
    void RotateTo(SceneObject& obj, TweenOptions opts);
    void ScaleTo(SceneObject& obj, TweenOptions opts);
    // A request identical to the running one of its kind is ignored; a
    // different one of the same kind replaces it.
    void Start(SceneObject& obj, const TweenRequest& request);

    void Pause(SceneObject& obj);
    void Resume(SceneObject& obj);
    // Changes the duration of the object's running tweens, keeping their progress.
    void SetDuration(SceneObject& obj, float seconds);
    void Stop(SceneObject& obj);
    void Stop(SceneObject& obj, TweenKind kind);
    void StopAll();
    bool IsTweening(const SceneObject& obj) const;
    bool IsTweening(const SceneObject& obj, TweenKind kind) const;
    std::size_t activeCount() const;
    void Reserve(std::size_t n);

    // Moves every running tween on by dt seconds of game time.
    void Advance(float dt);

private:
    struct Running;
    struct Request;
    static bool ParseOptions(TweenKind kind, TweenOptions opts, Request& out);
    static bool SameAsRunning(const TweenRequest& running, const Request& req, std::string_view op,
                              const ObjectRef& target, const Behaviour* asker);
    // Parses and begins a request, unless it repeats the running one word for word.
    void Ask(TweenKind kind, SceneObject& obj, TweenOptions opts);
    static bool SameWords(const std::string& words, TweenOptions opts, const TweenRequest& running);
    static void WriteWords(std::string& words, TweenOptions opts);
    void Begin(SceneObject& obj, const Request& req, const TweenOptions* opts = nullptr);
    int Find(const SceneObject& obj, TweenKind kind) const;
    void Kill(std::size_t index);
    void Sweep();

    Trace* trace_;
    std::vector<Running> running_;
    std::vector<TweenRequest> asked_;  // the request behind running_[i], same index
    // The options of that request as written (names and values, byte for
    // byte), or empty when it came as a TweenRequest. A behaviour repeating its
    // request every frame is recognised from these without parsing it again.
    std::vector<std::string> askedWords_;
    // The word buffers of finished tweens, kept for the next ones: a prop that
    // swings back and forth by completions starts a tween every leg, and its
    // words then fit in a buffer it had already.
    std::vector<std::string> spareWords_;
    // Per object slot, the index in running_ of its move, rotate and scale
    // tween (or -1), so a request every frame finds its tween without a search.
    std::vector<std::array<std::int32_t, 3>> bySlot_;
    std::size_t dead_ = 0;     // entries in running_ already finished or stopped
    bool advancing_ = false;
    bool needsSweep_ = false;  // dead or just-replaced entries wait for the end of Advance
};

}  // namespace rm
