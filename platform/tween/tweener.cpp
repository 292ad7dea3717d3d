#include "platform/tween/tweener.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/trace.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `lower` is always written in lower case, so only the request side needs folding.
bool Is(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Lower(name[i]) != lower[i]) return false;
    return true;
}

std::size_t KindIndex(TweenKind k) { return static_cast<std::size_t>(k); }

const char* VectorOptionName(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return "position";
        case TweenKind::Rotate: return "rotation";
        case TweenKind::Scale: return "scale";
    }
    return "";
}

// A malformed request does nothing but say so: tweening with a default in
// place of a mistyped option would be far harder to spot.
bool Reject(TweenKind kind, std::string_view option, const char* why) {
    std::fprintf(stderr, "tween: %s request ignored: option \"%.*s\" %s\n", TweenKindName(kind),
                 static_cast<int>(option.size()), option.data(), why);
    return false;
}

}  // namespace

const char* TweenKindName(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return "move";
        case TweenKind::Rotate: return "rotate";
        case TweenKind::Scale: return "scale";
    }
    return "move";
}

bool ParseLoopMode(std::string_view name, LoopMode& out) {
    if (Is(name, "none")) out = LoopMode::None;
    else if (Is(name, "loop")) out = LoopMode::Loop;
    else if (Is(name, "pingpong")) out = LoopMode::PingPong;
    else return false;
    return true;
}

// A request as asked, holding views into the caller's options: comparing it
// with the running tween costs no allocation.
struct Tweener::Request {
    TweenKind kind = TweenKind::Move;
    bool axis[3] = {false, false, false};
    Vec3 target{0, 0, 0};
    bool local = false;
    float duration = 1.0f;
    float speed = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::EaseOutExpo;
    LoopMode loop = LoopMode::None;
    std::string_view onComplete;
    ObjectRef onCompleteTarget;
    bool targetGiven = false;
};

struct Tweener::Running {
    ObjectRef object;
    std::uint32_t slot = 0;
    // The request as it was made, completion target resolved; kept for the
    // identical-request check and the completion call.
    TweenSpec spec;
    Vec3 from{0, 0, 0};  // values at start; axes not asked for stay here (rotation)
    Vec3 to{0, 0, 0};
    float duration = 0.0f;  // seconds, resolved from speed at start
    float delayLeft = 0.0f;
    float elapsed = 0.0f;   // within one pass (loop) or one round trip (ping-pong)
    bool paused = false;
    bool dead = false;
    bool fresh = false;     // replaced during this Advance: first step next frame
};

Tweener::Tweener(Trace* trace) : trace_(trace) {}
Tweener::~Tweener() = default;

bool Tweener::ParseOptions(TweenKind kind, TweenOptions opts, Request& out) {
    out = Request{};
    out.kind = kind;
    const char* vectorName = VectorOptionName(kind);
    for (const TweenOption& o : opts) {
        const std::string_view n = o.name;
        const auto* f = std::get_if<float>(&o.value);
        const auto* s = std::get_if<std::string_view>(&o.value);
        int axis = Is(n, "x") ? 0 : Is(n, "y") ? 1 : Is(n, "z") ? 2 : -1;
        if (axis >= 0) {
            if (!f) return Reject(kind, n, "wants a number");
            out.axis[axis] = true;
            out.target[axis] = *f;
        } else if (Is(n, vectorName)) {
            const auto* v = std::get_if<Vec3>(&o.value);
            if (!v) return Reject(kind, n, "wants a Vec3");
            out.axis[0] = out.axis[1] = out.axis[2] = true;
            out.target = *v;
        } else if (Is(n, "time") || Is(n, "speed") || Is(n, "delay")) {
            if (!f) return Reject(kind, n, "wants a number");
            if (!(*f >= 0.0f) || !std::isfinite(*f)) return Reject(kind, n, "must be a finite number >= 0");
            (Is(n, "time") ? out.duration : Is(n, "speed") ? out.speed : out.delay) = *f;
        } else if (Is(n, "easetype")) {
            if (!s || !ParseEase(*s, out.ease)) return Reject(kind, n, "wants an ease name");
        } else if (Is(n, "looptype")) {
            if (!s || !ParseLoopMode(*s, out.loop)) return Reject(kind, n, "wants none, loop or pingPong");
        } else if (Is(n, "islocal")) {
            const auto* b = std::get_if<bool>(&o.value);
            if (!b) return Reject(kind, n, "wants true or false");
            out.local = *b;
        } else if (Is(n, "oncomplete")) {
            if (!s) return Reject(kind, n, "wants an operation name");
            out.onComplete = *s;
        } else if (Is(n, "oncompletetarget")) {
            const auto* r = std::get_if<ObjectRef>(&o.value);
            if (!r) return Reject(kind, n, "wants an object");
            out.onCompleteTarget = *r;
            out.targetGiven = true;
        } else {
            return Reject(kind, n, "is not a tween option");
        }
    }
    if (!out.axis[0] && !out.axis[1] && !out.axis[2]) {
        std::fprintf(stderr, "tween: %s request ignored: no x, y, z or %s given\n", TweenKindName(kind), vectorName);
        return false;
    }
    return true;
}

void Tweener::MoveTo(SceneObject& obj, TweenOptions opts) {
    Request req;
    if (ParseOptions(TweenKind::Move, opts, req)) Begin(obj, req);
}

void Tweener::RotateTo(SceneObject& obj, TweenOptions opts) {
    Request req;
    if (ParseOptions(TweenKind::Rotate, opts, req)) Begin(obj, req);
}

void Tweener::ScaleTo(SceneObject& obj, TweenOptions opts) {
    Request req;
    if (ParseOptions(TweenKind::Scale, opts, req)) Begin(obj, req);
}

void Tweener::Start(SceneObject& obj, const TweenSpec& spec) {
    Request req;
    req.kind = spec.kind;
    for (int a = 0; a < 3; ++a) req.axis[a] = spec.axis[a];
    req.target = spec.target;
    req.local = spec.local;
    req.duration = spec.duration;
    req.speed = spec.speed;
    req.delay = spec.delay;
    req.ease = spec.ease;
    req.loop = spec.loop;
    req.onComplete = spec.onComplete;
    req.onCompleteTarget = spec.onCompleteTarget;
    // An empty handle and one whose object is gone read the same; a spec
    // cannot tell them apart, so an unset target means the tweened object.
    req.targetGiven = static_cast<bool>(spec.onCompleteTarget);
    if (!req.axis[0] && !req.axis[1] && !req.axis[2]) return;
    Begin(obj, req);
}

namespace {

Vec3 StartValue(const Transform& t, TweenKind kind, bool local) {
    switch (kind) {
        case TweenKind::Move: return local ? t.localPosition() : t.position();
        case TweenKind::Rotate: return local ? t.localEulerAngles() : t.eulerAngles();
        case TweenKind::Scale: return t.localScale();
    }
    return {};
}

}  // namespace

bool Tweener::SameAsRunning(const TweenSpec& r, const Request& q, std::string_view op, const ObjectRef& target) {
    for (int a = 0; a < 3; ++a) {
        if (r.axis[a] != q.axis[a]) return false;
        if (r.axis[a] && r.target[a] != q.target[a]) return false;
    }
    return r.kind == q.kind && r.local == q.local && r.duration == q.duration && r.speed == q.speed &&
           r.delay == q.delay && r.ease == q.ease && r.loop == q.loop && r.onComplete == op &&
           r.onCompleteTarget == target;
}

int Tweener::Find(const SceneObject& obj, TweenKind kind) const {
    const std::uint32_t slot = obj.slotIndex();
    if (slot >= bySlot_.size()) return -1;
    const std::int32_t i = bySlot_[slot][KindIndex(kind)];
    if (i < 0) return -1;
    const Running& r = running_[static_cast<std::size_t>(i)];
    // The slot may belong to a newer object than the one this tween was for.
    if (r.dead || r.object.get() != &obj) return -1;
    return i;
}

void Tweener::Begin(SceneObject& obj, const Request& req) {
    // Resolved the way a started tween stores it: the tweened object by
    // default; a target already gone means no call at all.
    const ObjectRef target = req.targetGiven ? req.onCompleteTarget : ObjectRef(&obj);
    const std::string_view op = target ? req.onComplete : std::string_view();

    const int existing = Find(obj, req.kind);
    if (existing >= 0 && SameAsRunning(running_[static_cast<std::size_t>(existing)].spec, req, op, target)) return;

    Running r;
    r.object = ObjectRef(&obj);
    r.slot = obj.slotIndex();
    r.spec.kind = req.kind;
    for (int a = 0; a < 3; ++a) r.spec.axis[a] = req.axis[a];
    r.spec.target = req.target;
    r.spec.local = req.local;
    r.spec.duration = req.duration;
    r.spec.speed = req.speed;
    r.spec.delay = req.delay;
    r.spec.ease = req.ease;
    r.spec.loop = req.loop;
    r.spec.onComplete = std::string(op);
    r.spec.onCompleteTarget = target;

    r.from = StartValue(obj.transform(), req.kind, req.local);
    r.to = r.from;
    for (int a = 0; a < 3; ++a)
        if (req.axis[a]) r.to[a] = req.target[a];
    r.duration = req.duration;
    if (req.speed > 0.0f) r.duration = glm::length(r.to - r.from) / req.speed;
    r.delayLeft = req.delay;

    if (trace_) {
        nlohmann::json tgt = nlohmann::json::array();
        for (int a = 0; a < 3; ++a) {
            if (req.axis[a]) tgt.push_back(req.target[a]);
            else tgt.push_back(nullptr);
        }
        trace_->Event("tween", {{"object", obj.name()},
                                {"kind", TweenKindName(req.kind)},
                                {"target", std::move(tgt)},
                                {"duration", r.duration}});
    }

    if (existing >= 0) {
        // Replaced where it stands; during Advance it must not step this frame
        // if the loop has yet to reach it.
        r.fresh = advancing_;
        needsSweep_ = needsSweep_ || advancing_;
        running_[static_cast<std::size_t>(existing)] = std::move(r);
        return;
    }
    if (r.slot >= bySlot_.size()) bySlot_.resize(r.slot + 1, {-1, -1, -1});
    bySlot_[r.slot][KindIndex(req.kind)] = static_cast<std::int32_t>(running_.size());
    // Appended entries lie past the end Advance is walking to, so they wait
    // for the next frame on their own.
    running_.push_back(std::move(r));
}

void Tweener::Kill(std::size_t i) {
    Running& r = running_[i];
    if (r.dead) return;
    r.dead = true;
    ++dead_;
    needsSweep_ = true;
}

void Tweener::Sweep() {
    std::size_t j = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Running& r = running_[i];
        std::int32_t& entry = bySlot_[r.slot][KindIndex(r.spec.kind)];
        if (r.dead) {
            if (entry == static_cast<std::int32_t>(i)) entry = -1;
            continue;
        }
        r.fresh = false;
        if (i != j) {
            if (entry == static_cast<std::int32_t>(i)) entry = static_cast<std::int32_t>(j);
            running_[j] = std::move(r);
        }
        ++j;
    }
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(j), running_.end());
    dead_ = 0;
    needsSweep_ = false;
}

void Tweener::Pause(SceneObject& obj) {
    for (TweenKind k : {TweenKind::Move, TweenKind::Rotate, TweenKind::Scale})
        if (int i = Find(obj, k); i >= 0) running_[static_cast<std::size_t>(i)].paused = true;
}

void Tweener::Resume(SceneObject& obj) {
    for (TweenKind k : {TweenKind::Move, TweenKind::Rotate, TweenKind::Scale})
        if (int i = Find(obj, k); i >= 0) running_[static_cast<std::size_t>(i)].paused = false;
}

void Tweener::SetDuration(SceneObject& obj, float seconds) {
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    for (TweenKind k : {TweenKind::Move, TweenKind::Rotate, TweenKind::Scale}) {
        const int i = Find(obj, k);
        if (i < 0) continue;
        Running& r = running_[static_cast<std::size_t>(i)];
        // elapsed spans two passes in ping-pong; scaling it keeps the place either way.
        r.elapsed = r.duration > 0.0f ? r.elapsed / r.duration * seconds : 0.0f;
        r.duration = seconds;
    }
}

void Tweener::Stop(SceneObject& obj) {
    for (TweenKind k : {TweenKind::Move, TweenKind::Rotate, TweenKind::Scale}) Stop(obj, k);
}

void Tweener::Stop(SceneObject& obj, TweenKind kind) {
    const int i = Find(obj, kind);
    if (i < 0) return;
    Kill(static_cast<std::size_t>(i));
    if (!advancing_) Sweep();
}

void Tweener::StopAll() {
    for (std::size_t i = 0; i < running_.size(); ++i) Kill(i);
    if (!advancing_) Sweep();
}

bool Tweener::IsTweening(const SceneObject& obj) const {
    return Find(obj, TweenKind::Move) >= 0 || Find(obj, TweenKind::Rotate) >= 0 || Find(obj, TweenKind::Scale) >= 0;
}

bool Tweener::IsTweening(const SceneObject& obj, TweenKind kind) const { return Find(obj, kind) >= 0; }

std::size_t Tweener::activeCount() const { return running_.size() - dead_; }

void Tweener::Reserve(std::size_t n) { running_.reserve(n); }

namespace {

// Move and scale write only the axes asked for over the current value, so
// whatever else drives the other axes keeps them. Rotation goes through Euler
// angles read back from a quaternion, which need not match the ones written
// (wrapping, gimbal), so its other axes hold the start Euler instead.
void Apply(Transform& t, const TweenSpec& spec, const Vec3& from, const Vec3& to, float frac) {
    Vec3 v = spec.kind == TweenKind::Rotate ? from
             : spec.kind == TweenKind::Scale ? t.localScale()
             : spec.local                    ? t.localPosition()
                                             : t.position();
    for (int a = 0; a < 3; ++a)
        if (spec.axis[a]) v[a] = EaseValue(spec.ease, from[a], to[a], frac);
    switch (spec.kind) {
        case TweenKind::Move:
            if (spec.local) t.SetLocalPosition(v);
            else t.SetPosition(v);
            break;
        case TweenKind::Rotate:
            if (spec.local) t.SetLocalEulerAngles(v);
            else t.SetEulerAngles(v);
            break;
        case TweenKind::Scale: t.SetLocalScale(v); break;
    }
}

}  // namespace

void Tweener::Advance(float dt) {
    if (advancing_) return;  // a completion that advances time would step tweens twice
    advancing_ = true;
    // Time scale 0 freezes everything, zero-duration tweens included: they jump
    // and complete on the first Advance whose dt > 0. The pause dialog relies
    // on this: it is tweened in with time 0 and its completion sets the time
    // scale to 0, so the completion lands on a running frame and runs once.
    const bool moving = dt > 0.0f;
    // Completions may start tweens (appended past n) or replace them (marked fresh).
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = running_[i];
        if (r.dead || r.fresh) continue;
        SceneObject* obj = r.object.get();
        if (!obj) {
            Kill(i);
            continue;
        }
        if (!moving || r.paused) continue;

        float step = dt;
        if (r.delayLeft > 0.0f) {
            r.delayLeft -= step;
            if (r.delayLeft > 0.0f) continue;
            step = -r.delayLeft;  // the part of the frame after the delay ran out
            r.delayLeft = 0.0f;
        }
        r.elapsed += step;

        const float d = r.duration;
        float frac;
        if (r.spec.loop == LoopMode::None) {
            if (r.elapsed < d) {
                Apply(obj->transform(), r.spec, r.from, r.to, r.elapsed / d);
                continue;
            }
            Apply(obj->transform(), r.spec, r.from, r.to, 1.0f);
            Kill(i);
            // Taken out before the call: it may start tweens and grow running_.
            const std::string op = std::move(r.spec.onComplete);
            const ObjectRef target = r.spec.onCompleteTarget;
            if (!op.empty())
                if (SceneObject* t = target.get()) t->SendMessage(op);
            continue;
        }
        if (!(d > 0.0f)) {
            frac = 1.0f;
        } else if (r.spec.loop == LoopMode::Loop) {
            r.elapsed = std::fmod(r.elapsed, d);
            frac = r.elapsed / d;
        } else {
            // Out and back again along the same curve, time reversed on the way back.
            r.elapsed = std::fmod(r.elapsed, 2.0f * d);
            frac = r.elapsed <= d ? r.elapsed / d : 2.0f - r.elapsed / d;
        }
        Apply(obj->transform(), r.spec, r.from, r.to, frac);
    }
    advancing_ = false;
    if (needsSweep_) Sweep();
}

}  // namespace rm
