/*
 * Runs delayed calls and coroutine routines against the game time and frame number the caller
 * passes in. Invoke queues a call and Start runs a routine up to its first wait; Run later picks
 * up what is due, calls before routines. Step is the one place that resumes a routine, and it
 * records it in resumed_ so that StopRoutines can mark a running one instead of freeing it.
 * Entries hold a reference to their owner, which is checked before they run.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {
// Game time is summed frame by frame; a due time a hair past now still counts.
constexpr double kDueSlack = 1e-6;

bool OwnerAlive(const ObjectRef& r) {
    SceneObject* o = r.get();
    return o && !o->destroying();
}
}  // namespace

Scheduler::Scheduler() { resumed_.reserve(8); }
Scheduler::~Scheduler() { Clear(); }

std::size_t Scheduler::runningRoutines() const {
    // Stopped ones leave an empty slot until the next pass.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return static_cast<bool>(r.handle); }));
}

void Scheduler::Invoke(Behaviour& b, std::string_view op, float seconds, double now, std::uint64_t frame) {
    const TypeDesc* t = b.type();
    const OpDesc* d = t ? t->FindOp(op) : nullptr;
    if (!d) return;
    // A negative delay counts as zero. The frame stamp holds the call back until a later frame, so
    // a zero delay asked for in frame 10 runs in frame 11 at the earliest.
    calls_.push_back(Call{b.gameObject().ref(), &b, d, now + std::max(0.0f, seconds), seq_++, frame});
}

void Scheduler::CancelInvokes(const Behaviour& b) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.target == &b; }),
                 calls_.end());
}

void Scheduler::Start(Behaviour& b, Routine r, double now, std::uint64_t frame) {
    // From here the handle is owned by hand: each path must destroy it or store it in routines_.
    Routine::Handle h = r.release();
    if (!h) return;
    SceneObject& owner = b.gameObject();
    if (!owner.activeInHierarchy() || owner.destroying()) {
        h.destroy();
        return;
    }
    Running run{owner.ref(), h, now, frame};
    // Stored after the first step, so a routine that ends without waiting takes no slot.
    if (Step(run, now, frame)) routines_.push_back(run);
}

bool Scheduler::Step(Running& r, double now, std::uint64_t frame) {
    resumed_.push_back({r.handle, r.owner.get(), false});
    r.handle.resume();
    // Routines started inside the resume have pushed and popped their own entries by now, so the
    // last entry is this one again.
    const bool stopped = resumed_.back().stopped;
    resumed_.pop_back();
    if (stopped || r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    // The wait counts from now, not from the old due time: a wait of 0.5 at time 2.0 is due at
    // 2.5.
    r.due = now + std::max(0.0f, r.handle.promise().waitSeconds);
    r.frame = frame;
    return true;
}

void Scheduler::Run(double now, std::uint64_t frame) {
    // Delayed calls: take the due ones out first, so calls they schedule wait their turn.
    dueCalls_.clear();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        // Calls of a gone or destroying owner are dropped here. Being switched off does not hold a
        // call back.
        if (!OwnerAlive(c.owner)) continue;
        if (c.frame < frame && c.due <= now + kDueSlack) {
            dueCalls_.push_back(c);
            continue;
        }
        // Packs the waiting calls to the front in place, keeping their order.
        calls_[keep++] = c;
    }
    calls_.resize(keep);
    // Equal due times fall back to the order of Invoke, as std::sort alone does not keep it.
    std::sort(dueCalls_.begin(), dueCalls_.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (const Call& c : dueCalls_) {
        // An earlier call may have destroyed the owner.
        if (OwnerAlive(c.owner)) c.op->call(c.target, 0);
    }

    // Routines: only those running before this pass; new ones begin on their own.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Works on a copy: the resumed routine may start others, and a growing routines_ would
        // leave a reference dangling.
        Running r = routines_[i];
        if (!r.handle) continue;
        SceneObject* o = r.owner.get();
        if (!o || o->destroying() || !o->activeInHierarchy()) {
            r.handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        // The frame test keeps a routine to one step a frame, even with a wait of zero.
        if (r.frame >= frame || r.due > now + kDueSlack) continue;
        const bool kept = Step(r, now, frame);
        routines_[i] = r;
        if (!kept) routines_[i].handle = {};
    }
    // Empty slots are removed after the loop, so the indexes above stay valid during it.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.handle; }),
                    routines_.end());
}

void Scheduler::StopRoutines(const SceneObject& owner) {
    // One running now is freed by Step once it has suspended.
    for (Resumed& x : resumed_)
        if (x.owner == &owner) x.stopped = true;
    for (Running& r : routines_) {
        if (!r.handle || r.owner.get() != &owner) continue;
        // Destroying a coroutine that is not suspended is undefined behaviour, so one still on the
        // resume stack is left to Step.
        const bool live = std::any_of(resumed_.begin(), resumed_.end(), [&](const Resumed& x) { return x.handle == r.handle; });
        if (live) continue;
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::DropDestroying() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !OwnerAlive(c.owner); }),
                 calls_.end());
    for (Running& r : routines_) {
        if (r.handle && !OwnerAlive(r.owner)) {
            // Destroying the handle runs the destructors of the routine's locals.
            r.handle.destroy();
            r.handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.handle; }),
                    routines_.end());
}

void Scheduler::Clear() {
    for (Running& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    calls_.clear();
    dueCalls_.clear();
}

}  // namespace rm
