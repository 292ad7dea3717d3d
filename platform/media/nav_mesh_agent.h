#pragma once
// Walks its object over the ground toward a destination at a set speed, in a
// straight line, turning to face where it goes. With followGround it keeps
// its feet on the first solid surface below it (its own colliders aside).
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;             // units per second
    float angularSpeed = 360.0f;    // degrees per second of turning toward its way
    float stoppingDistance = 0.0f;  // stops this close to the destination
    float baseOffset = 0.0f;        // origin above the ground
    bool isStopped = false;
    bool followGround = true;

    void SetDestination(const Vec3& where);
    const Vec3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Distance along the ground to the destination; 0 with no destination.
    float remainingDistance() const;
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    // Drops the destination.
    void ResetPath() { hasPath_ = false; }

    void Update() override;

    static void Describe(TypeInfo<NavMeshAgent>& t);

private:
    Vec3 destination_{0, 0, 0};
    bool hasPath_ = false;
};

}  // namespace rm
