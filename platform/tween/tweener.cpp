#include "platform/tween/tweener.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/trace.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `lower` is always lower-case letters, so setting a byte's 0x20 bit is an
// exact case fold here: only the letter itself and its capital map onto it.
// Requests repeat every frame, so the names go eight bytes at a time.
bool Is(std::string_view name, std::string_view lower) {
    if (name.size() != lower.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, name.data() + i, 8);
        std::memcpy(&b, lower.data() + i, 8);
        if ((a | 0x2020202020202020ull) != b) return false;
    }
    for (; i < name.size(); ++i)
        if (static_cast<char>(name[i] | 0x20) != lower[i]) return false;
    return true;
}

std::size_t KindIndex(TweenKind k) { return static_cast<std::size_t>(k); }

// A frame rarely crosses more than one period, so subtract before paying for fmod.
float Wrap(float t, float period) {
    if (t < period) return t;
    t -= period;
    return t < period ? t : std::fmod(t, period);
}

enum class Option {
    Unknown, X, Y, Z, Position, Rotation, Scale, Time, Speed, Delay,
    EaseType, LoopType, IsLocal, OnComplete, OnCompleteTarget,
};

// Behaviours repeat their requests every frame, so the name lookup goes by
// length first and compares against at most four names.
Option Classify(std::string_view n) {
    switch (n.size()) {
        case 1:
            switch (Lower(n[0])) {
                case 'x': return Option::X;
                case 'y': return Option::Y;
                case 'z': return Option::Z;
            }
            break;
        case 4:
            if (Is(n, "time")) return Option::Time;
            break;
        case 5:
            if (Is(n, "speed")) return Option::Speed;
            if (Is(n, "delay")) return Option::Delay;
            if (Is(n, "scale")) return Option::Scale;
            break;
        case 7:
            if (Is(n, "islocal")) return Option::IsLocal;
            break;
        case 8:
            if (Is(n, "easetype")) return Option::EaseType;
            if (Is(n, "looptype")) return Option::LoopType;
            if (Is(n, "position")) return Option::Position;
            if (Is(n, "rotation")) return Option::Rotation;
            break;
        case 10:
            if (Is(n, "oncomplete")) return Option::OnComplete;
            break;
        case 16:
            if (Is(n, "oncompletetarget")) return Option::OnCompleteTarget;
            break;
    }
    return Option::Unknown;
}

Option VectorOption(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return Option::Position;
        case TweenKind::Rotate: return Option::Rotation;
        case TweenKind::Scale: return Option::Scale;
    }
    return Option::Position;
}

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
    const Behaviour* onCompleteBehaviour = nullptr;
    bool targetGiven = false;
};

// What Advance reads each frame, kept to one cache line; the request it came
// from sits in asked_ at the same index, read only by requests and completions.
struct Tweener::Running {
    // The object's handle, kept as its slot and generation so Advance can
    // check many of them against one slot table without a call each.
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    Vec3 from{0, 0, 0};  // values at start; axes not asked for stay here (rotation)
    Vec3 to{0, 0, 0};
    float duration = 0.0f;  // seconds, resolved from speed at start
    float delayLeft = 0.0f;
    float elapsed = 0.0f;   // within one pass (loop) or one round trip (ping-pong)
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::Linear;
    LoopMode loop = LoopMode::None;
    bool axis[3] = {false, false, false};
    bool local = false;
    bool paused = false;
    bool dead = false;
    bool fresh = false;     // replaced during this Advance: first step next frame

    SceneObject* object(const ObjectSlots& slots) const {
        const ObjectSlots::Slot& s = slots.slot(slot);
        return s.generation == generation ? s.object : nullptr;
    }
    void Apply(Transform& t, float frac) const;
};

Tweener::Tweener(Trace* trace) : trace_(trace) {
    static_assert(sizeof(Running) <= 64, "the per-frame part of a tween should fit one cache line");
}
Tweener::~Tweener() = default;

bool Tweener::ParseOptions(TweenKind kind, TweenOptions opts, Request& out) {
    out = Request{};
    out.kind = kind;
    for (const TweenOption& o : opts) {
        const std::string_view n = o.name;
        const auto* f = std::get_if<float>(&o.value);
        const auto* s = std::get_if<std::string_view>(&o.value);
        const Option id = Classify(n);
        switch (id) {
            case Option::X:
            case Option::Y:
            case Option::Z: {
                if (!f) return Reject(kind, n, "wants a number");
                const int a = static_cast<int>(id) - static_cast<int>(Option::X);
                out.axis[a] = true;
                out.target[a] = *f;
                break;
            }
            case Option::Position:
            case Option::Rotation:
            case Option::Scale: {
                const auto* v = std::get_if<Vec3>(&o.value);
                if (id != VectorOption(kind)) return Reject(kind, n, "belongs to another kind of tween");
                if (!v) return Reject(kind, n, "wants a Vec3");
                out.axis[0] = out.axis[1] = out.axis[2] = true;
                out.target = *v;
                break;
            }
            case Option::Time:
            case Option::Speed:
            case Option::Delay: {
                if (!f) return Reject(kind, n, "wants a number");
                if (!(*f >= 0.0f) || !std::isfinite(*f)) return Reject(kind, n, "must be a finite number >= 0");
                (id == Option::Time ? out.duration : id == Option::Speed ? out.speed : out.delay) = *f;
                break;
            }
            case Option::EaseType:
                if (!s || !ParseEase(*s, out.ease)) return Reject(kind, n, "wants an ease name");
                break;
            case Option::LoopType:
                if (!s || !ParseLoopMode(*s, out.loop)) return Reject(kind, n, "wants none, loop or pingPong");
                break;
            case Option::IsLocal: {
                const auto* b = std::get_if<bool>(&o.value);
                if (!b) return Reject(kind, n, "wants true or false");
                out.local = *b;
                break;
            }
            case Option::OnComplete:
                if (!s) return Reject(kind, n, "wants an operation name");
                out.onComplete = *s;
                break;
            case Option::OnCompleteTarget: {
                if (const auto* b = std::get_if<const Behaviour*>(&o.value); b && *b) {
                    out.onCompleteTarget = ObjectRef(&(*b)->gameObject());
                    out.onCompleteBehaviour = *b;
                } else if (const auto* r = std::get_if<ObjectRef>(&o.value)) {
                    out.onCompleteTarget = *r;
                } else {
                    return Reject(kind, n, "wants an object or a behaviour");
                }
                out.targetGiven = true;
                break;
            }
            case Option::Unknown: return Reject(kind, n, "is not a tween option");
        }
    }
    if (!out.axis[0] && !out.axis[1] && !out.axis[2]) {
        std::fprintf(stderr, "tween: %s request ignored: no x, y, z or %s given\n", TweenKindName(kind),
                     VectorOptionName(kind));
        return false;
    }
    return true;
}

void Tweener::MoveTo(SceneObject& obj, TweenOptions opts) { Ask(TweenKind::Move, obj, opts); }
void Tweener::RotateTo(SceneObject& obj, TweenOptions opts) { Ask(TweenKind::Rotate, obj, opts); }
void Tweener::ScaleTo(SceneObject& obj, TweenOptions opts) { Ask(TweenKind::Scale, obj, opts); }

void Tweener::Ask(TweenKind kind, SceneObject& obj, TweenOptions opts) {
    if (const int i = Find(obj, kind); i >= 0) {
        const auto k = static_cast<std::size_t>(i);
        if (!askedWords_[k].empty() && SameWords(askedWords_[k], opts, asked_[k])) return;
    }
    Request req;
    if (ParseOptions(kind, opts, req)) Begin(obj, req, &opts);
}

namespace {

template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Whether the bytes at p match s; p then steps past them. Names and values
// are a few bytes long, so they are compared a word at a time in place.
bool Same(const char* p, const char* s, std::size_t n) {
    for (; n >= 8; n -= 8, p += 8, s += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, s, 8);
        if (a != b) return false;
    }
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, s, 4);
        if (a != b) return false;
        n -= 4, p += 4, s += 4;
    }
    for (; n > 0; --n)
        if (*p++ != *s++) return false;
    return true;
}

template <class T>
bool Take(const char*& p, const char* end, const T& v) {
    if (static_cast<std::size_t>(end - p) < sizeof v || !Same(p, reinterpret_cast<const char*>(&v), sizeof v))
        return false;
    p += sizeof v;
    return true;
}

bool TakeBytes(const char*& p, const char* end, std::string_view s) {
    if (!Take(p, end, static_cast<std::uint32_t>(s.size()))) return false;
    if (static_cast<std::size_t>(end - p) < s.size() || !Same(p, s.data(), s.size())) return false;
    p += s.size();
    return true;
}

}  // namespace

// Each option as its name, the index of its value's type and the value's
// bytes; a handle is left out, since its object is compared live.
void Tweener::WriteWords(std::string& out, TweenOptions opts) {
    out.clear();
    for (const TweenOption& o : opts) {
        Put(out, static_cast<std::uint32_t>(o.name.size()));
        out.append(o.name);
        Put(out, static_cast<std::uint8_t>(o.value.index()));
        if (const auto* f = std::get_if<float>(&o.value)) Put(out, *f);
        else if (const auto* b = std::get_if<bool>(&o.value)) Put(out, *b);
        else if (const auto* v = std::get_if<Vec3>(&o.value)) Put(out, *v);
        else if (const auto* s = std::get_if<std::string_view>(&o.value)) {
            Put(out, static_cast<std::uint32_t>(s->size()));
            out.append(*s);
        }
    }
}

// Word for word the same options mean the same request, so the running
// tween stands. A completion target counts only while it is the running
// tween's own and still there: once gone, the request has to be read again.
bool Tweener::SameWords(const std::string& words, TweenOptions opts, const TweenRequest& running) {
    const char* p = words.data();
    const char* const end = p + words.size();
    for (const TweenOption& o : opts) {
        if (!TakeBytes(p, end, o.name) || !Take(p, end, static_cast<std::uint8_t>(o.value.index()))) return false;
        if (const auto* f = std::get_if<float>(&o.value)) {
            if (!Take(p, end, *f)) return false;
        } else if (const auto* b = std::get_if<bool>(&o.value)) {
            if (!Take(p, end, *b)) return false;
        } else if (const auto* v = std::get_if<Vec3>(&o.value)) {
            if (!Take(p, end, *v)) return false;
        } else if (const auto* s = std::get_if<std::string_view>(&o.value)) {
            if (!TakeBytes(p, end, *s)) return false;
        } else if (const auto* r = std::get_if<ObjectRef>(&o.value)) {
            const SceneObject* target = r->get();
            if (!target || running.onCompleteTarget.get() != target || running.onCompleteBehaviour) return false;
        } else if (const auto* b = std::get_if<const Behaviour*>(&o.value)) {
            if (!*b || running.onCompleteBehaviour != *b || running.onCompleteTarget.get() != &(*b)->gameObject())
                return false;
        }
    }
    return p == end;
}

void Tweener::Start(SceneObject& obj, const TweenRequest& in) {
    Request req;
    req.kind = in.kind;
    for (int a = 0; a < 3; ++a) req.axis[a] = in.axis[a];
    req.target = in.target;
    req.local = in.local;
    req.duration = in.duration;
    req.speed = in.speed;
    req.delay = in.delay;
    req.ease = in.ease;
    req.loop = in.loop;
    req.onComplete = in.onComplete;
    req.onCompleteTarget =
        in.onCompleteBehaviour ? ObjectRef(&in.onCompleteBehaviour->gameObject()) : in.onCompleteTarget;
    req.onCompleteBehaviour = in.onCompleteBehaviour;
    // An empty handle and one whose object is gone read the same; a TweenRequest
    // cannot tell them apart, so an unset target means the tweened object.
    req.targetGiven = static_cast<bool>(req.onCompleteTarget);
    if (!req.axis[0] && !req.axis[1] && !req.axis[2]) return;
    Begin(obj, req);
}

namespace {

Vec3 StartValue(const Transform& t, TweenKind kind, bool local) {
    switch (kind) {
        case TweenKind::Move: return local ? t.localPosition() : t.position();
        // From the angles as set, not as read back: a swing from -100 to -160
        // must not start from 280 with y and z flipped.
        case TweenKind::Rotate: return local ? t.localEulerAnglesAsSet() : t.eulerAnglesAsSet();
        case TweenKind::Scale: return t.localScale();
    }
    return {};
}

// The behaviour that asked hears its completion alone; with none named, every
// behaviour on the target does. One no longer on its object hears nothing.
void Complete(SceneObject& target, const Behaviour* asker, std::string_view op) {
    if (!asker) {
        target.SendMessage(op);
        return;
    }
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (c->asBehaviour() != asker) continue;
        const TypeDesc* t = c->type();
        if (const OpDesc* d = t ? t->FindOp(op) : nullptr) d->call(c, 0);
        return;
    }
}

}  // namespace

bool Tweener::SameAsRunning(const TweenRequest& r, const Request& q, std::string_view op, const ObjectRef& target,
                            const Behaviour* asker) {
    for (int a = 0; a < 3; ++a) {
        if (r.axis[a] != q.axis[a]) return false;
        if (r.axis[a] && r.target[a] != q.target[a]) return false;
    }
    return r.kind == q.kind && r.local == q.local && r.duration == q.duration && r.speed == q.speed &&
           r.delay == q.delay && r.ease == q.ease && r.loop == q.loop && r.onComplete == op &&
           r.onCompleteTarget == target && r.onCompleteBehaviour == asker;
}

int Tweener::Find(const SceneObject& obj, TweenKind kind) const {
    const std::uint32_t slot = obj.slotIndex();
    if (slot >= bySlot_.size()) return -1;
    const std::int32_t i = bySlot_[slot][KindIndex(kind)];
    if (i < 0) return -1;
    const Running& r = running_[static_cast<std::size_t>(i)];
    // The slot may belong to a newer object than the one this tween was for.
    if (r.dead || r.object(ObjectSlots::Get()) != &obj) return -1;
    return i;
}

namespace {
constexpr std::size_t kWordsRoom = 256;
}  // namespace

void Tweener::Begin(SceneObject& obj, const Request& req, const TweenOptions* opts) {
    // Resolved the way a started tween stores it: the tweened object by
    // default; a target already gone means no call at all.
    const ObjectRef target = req.targetGiven ? req.onCompleteTarget : ObjectRef(&obj);
    const std::string_view op = target ? req.onComplete : std::string_view();
    const Behaviour* asker = target ? req.onCompleteBehaviour : nullptr;

    const int existing = Find(obj, req.kind);
    if (existing >= 0 && SameAsRunning(asked_[static_cast<std::size_t>(existing)], req, op, target, asker)) return;

    TweenRequest asked;
    asked.kind = req.kind;
    for (int a = 0; a < 3; ++a) asked.axis[a] = req.axis[a];
    asked.target = req.target;
    asked.local = req.local;
    asked.duration = req.duration;
    asked.speed = req.speed;
    asked.delay = req.delay;
    asked.ease = req.ease;
    asked.loop = req.loop;
    asked.onComplete = std::string(op);
    asked.onCompleteTarget = target;
    asked.onCompleteBehaviour = asker;

    Running r;
    r.slot = obj.slotIndex();
    r.generation = ObjectSlots::Get().slot(r.slot).generation;
    r.kind = req.kind;
    r.ease = req.ease;
    r.loop = req.loop;
    for (int a = 0; a < 3; ++a) r.axis[a] = req.axis[a];
    r.local = req.local;
    r.from = StartValue(obj.transform(), req.kind, req.local);
    r.to = r.from;
    for (int a = 0; a < 3; ++a)
        if (req.axis[a]) r.to[a] = req.target[a];
    r.duration = req.duration;
    if (req.speed > 0.0f) r.duration = glm::length(r.to - r.from) / req.speed;
    r.delayLeft = req.delay;

    if (trace_ && trace_->listening()) {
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
        running_[static_cast<std::size_t>(existing)] = r;
        asked_[static_cast<std::size_t>(existing)] = std::move(asked);
        std::string& words = askedWords_[static_cast<std::size_t>(existing)];
        if (opts) WriteWords(words, *opts);
        else words.clear();
        return;
    }
    if (r.slot >= bySlot_.size()) bySlot_.resize(r.slot + 1, {-1, -1, -1});
    bySlot_[r.slot][KindIndex(req.kind)] = static_cast<std::int32_t>(running_.size());
    // Appended entries lie past the end Advance is walking to, so they wait
    // for the next frame on their own.
    running_.push_back(r);
    asked_.push_back(std::move(asked));
    if (spareWords_.empty()) {
        // Room for a long request, so the buffer fits whichever comes next.
        askedWords_.emplace_back().reserve(kWordsRoom);
    } else {
        askedWords_.push_back(std::move(spareWords_.back()));
        spareWords_.pop_back();
        askedWords_.back().clear();
    }
    if (opts) WriteWords(askedWords_.back(), *opts);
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
        std::int32_t& entry = bySlot_[r.slot][KindIndex(r.kind)];
        if (r.dead) {
            if (entry == static_cast<std::int32_t>(i)) entry = -1;
            continue;
        }
        r.fresh = false;
        if (i != j) {
            if (entry == static_cast<std::int32_t>(i)) entry = static_cast<std::int32_t>(j);
            running_[j] = r;
            asked_[j] = std::move(asked_[i]);
            // Swapped, so the dead entry's buffer ends up in the tail.
            std::swap(askedWords_[j], askedWords_[i]);
        }
        ++j;
    }
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(j), running_.end());
    asked_.erase(asked_.begin() + static_cast<std::ptrdiff_t>(j), asked_.end());
    for (std::size_t k = j; k < askedWords_.size(); ++k) spareWords_.push_back(std::move(askedWords_[k]));
    askedWords_.erase(askedWords_.begin() + static_cast<std::ptrdiff_t>(j), askedWords_.end());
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

void Tweener::Reserve(std::size_t n) {
    running_.reserve(n);
    asked_.reserve(n);
    askedWords_.reserve(n);
    spareWords_.reserve(n);
}

// Move and scale write only the axes asked for over the current value, so
// whatever else drives the other axes keeps them. Rotation goes through Euler
// angles read back from a quaternion, which need not match the ones written
// (wrapping, gimbal), so its other axes hold the start Euler instead.
void Tweener::Running::Apply(Transform& t, float frac) const {
    const Running& r = *this;
    Vec3 v = r.kind == TweenKind::Rotate ? r.from
             : r.kind == TweenKind::Scale ? t.localScale()
             : r.local                    ? t.localPosition()
                                          : t.position();
    // One curve evaluation for all three axes: the transcendental eases dominate the cost.
    const float p = Evaluate(r.ease, frac);
    for (int a = 0; a < 3; ++a)
        if (r.axis[a]) v[a] = Mix(r.from[a], r.to[a], p);
    switch (r.kind) {
        case TweenKind::Move:
            if (r.local) t.SetLocalPosition(v);
            else t.SetPosition(v);
            break;
        case TweenKind::Rotate:
            if (r.local) t.SetLocalEulerAngles(v);
            else t.SetEulerAngles(v);
            break;
        case TweenKind::Scale: t.SetLocalScale(v); break;
    }
}

void Tweener::Advance(float dt) {
    if (advancing_) return;  // a completion that advances time would step tweens twice
    advancing_ = true;
    // Time scale 0 freezes everything, zero-duration tweens included: they jump
    // and complete on the first Advance whose dt > 0. The pause dialog relies
    // on this: it is tweened in with time 0 and its completion sets the time
    // scale to 0, so the completion lands on a running frame and runs once.
    // The flip side: anything tweened while frozen waits for time to run
    // again, so a way out of the pause must not wait on a tween's completion.
    const bool moving = dt > 0.0f;
    // Completions may start tweens (appended past n) or replace them (marked fresh).
    const std::size_t n = running_.size();
    const ObjectSlots& slots = ObjectSlots::Get();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = running_[i];
        if (r.dead || r.fresh) continue;
        SceneObject* obj = r.object(slots);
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
        if (r.loop == LoopMode::None) {
            if (r.elapsed < d) {
                r.Apply(obj->transform(), r.elapsed / d);
                continue;
            }
            r.Apply(obj->transform(), 1.0f);
            Kill(i);
            // Taken out before the call: it may start tweens and grow running_.
            const std::string op = std::move(asked_[i].onComplete);
            const ObjectRef target = asked_[i].onCompleteTarget;
            const Behaviour* asker = asked_[i].onCompleteBehaviour;
            if (!op.empty())
                if (SceneObject* t = target.get()) Complete(*t, asker, op);
            continue;
        }
        if (!(d > 0.0f)) {
            frac = 1.0f;
        } else if (r.loop == LoopMode::Loop) {
            r.elapsed = Wrap(r.elapsed, d);
            frac = r.elapsed / d;
        } else {
            // Out and back again along the same curve, time reversed on the way back.
            r.elapsed = Wrap(r.elapsed, 2.0f * d);
            frac = r.elapsed <= d ? r.elapsed / d : 2.0f - r.elapsed / d;
        }
        r.Apply(obj->transform(), frac);
    }
    advancing_ = false;
    if (needsSweep_) Sweep();
}

}  // namespace rm
