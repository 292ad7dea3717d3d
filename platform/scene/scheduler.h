#pragma once
// Delayed calls and timed routines, both on scaled game time. Storage is
// reused between frames, so steady play allocates nothing here.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace rm {

class Component;
class SceneObject;
class Behaviour;
struct OpDesc;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Schedules op on the behaviour; an unknown name schedules nothing.
    void Invoke(Behaviour& b, std::string_view op, float seconds, double now, std::uint64_t frame);
    void CancelInvokes(const Behaviour& b);
    // Starts a routine: it runs at once until its first wait or its end.
    void Start(Behaviour& b, Routine r, double now, std::uint64_t frame);

    // Runs what is due at game time now; called once a frame.
    void Run(double now, std::uint64_t frame);

    // Stops the routines of an object switched off, at once; switching it on
    // again does not bring them back. A routine running now (one that switched
    // its own object off) ends when it next waits.
    void StopRoutines(const SceneObject& owner);
    // Drops the calls and routines of objects that are about to be removed,
    // while the objects are still whole (a routine's locals may touch them).
    void DropDestroying();
    // Drops everything (a scene change).
    void Clear();
    std::size_t pendingCalls() const { return calls_.size(); }
    std::size_t runningRoutines() const;
    void Reserve(std::size_t n) { calls_.reserve(n); routines_.reserve(n); }

private:
    struct Call {
        ObjectRef owner;
        Component* target;
        const OpDesc* op;
        double due;
        std::uint64_t seq;
        std::uint64_t frame;
    };
    struct Running {
        ObjectRef owner;
        Routine::Handle handle;
        double due;
        std::uint64_t frame;
    };
    // Resumes h; keeps it if it waits again, else frees it. Returns true when kept.
    bool Step(Running& r, double now, std::uint64_t frame);

    std::vector<Call> calls_;
    std::vector<Call> dueCalls_;
    std::vector<Running> routines_;
    // Routines resumed and not yet suspended, innermost last (a routine may
    // start another, which runs at once), and whether each was stopped meanwhile.
    struct Resumed {
        Routine::Handle handle;
        const SceneObject* owner;
        bool stopped;
    };
    std::vector<Resumed> resumed_;
    std::uint64_t seq_ = 0;
};

}  // namespace rm
