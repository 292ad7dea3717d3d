#pragma once
// Which collider pairs touch after each step, and the events that follow
// from the change: trigger enter and exit, collision enter and stay. Events go
// to the behaviours of each collider's object and of its rigid body's object,
// in a fixed order (by when the colliders joined), so runs repeat exactly.
//
// Only pairs with a behaviour on one side are tracked (on a collider's object
// or its body's object): a behaviour added to an object in contact hears the
// contact begin.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

class btDispatcher;

namespace rm {

struct ColliderRecord;

class ContactTracker {
public:
    ContactTracker();

    // Reads the step's touching pairs from Bullet and raises the events.
    void Update(btDispatcher& dispatcher);
    // A collider leaves: with raiseExits, its occupied triggers see it go.
    void Forget(const ColliderRecord& c, bool raiseExits);
    void Clear() { touching_.clear(); }
    // Pairs touching after the last step that someone listens to.
    std::size_t size() const { return touching_.size(); }

    struct Pair {
        std::uint64_t key = 0;  // both serials, lower first
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        bool trigger = false;
        Vec3 point{0, 0, 0};
        Vec3 normalOnB{0, 1, 0};  // from b toward a
    };

private:
    void Raise(const Pair& p, int kind) const;
    std::vector<Pair> touching_;  // after the last step, by key
    std::vector<Pair> next_;
    std::vector<Pair> events_;    // what this step raises, in order
    std::vector<int> kinds_;
};

}  // namespace rm
