/*
 * Moves an object in a straight line toward its destination, with no search for a way round
 * obstacles. Update takes a step, may set the height from a ray cast at the ground, and then turns
 * the object toward its heading. Distance is measured flat, so a destination directly above or
 * below counts as reached.
 */
#include "platform/media/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_physics.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

// The ground is looked for from this far above the feet, down to this far below.
constexpr float kProbeUp = 1.0f;
constexpr float kProbeDown = 4.0f;

}  // namespace

void NavMeshAgent::SetDestination(const Vec3& where) {
    destination_ = where;
    hasPath_ = true;
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? glm::length(Flat(destination_ - transform().position())) : 0.0f;
}

void NavMeshAgent::Update() {
    if (!hasPath_ || isStopped) return;
    const float dt = deltaTime();
    // Written as a negation so that a NaN time step is refused along with zero.
    if (!(dt > 0)) return;
    Transform& t = transform();
    Vec3 pos = t.position();
    const Vec3 to = Flat(destination_ - pos);
    const float left = glm::length(to) - stoppingDistance;
    // The path is kept on arrival, so an agent pushed away walks back.
    if (left <= 1e-4f) return;
    const Vec3 dir = to / glm::length(to);
    // The last step is cut short: at speed 3, dt 0.1 and 0.2 left, it moves 0.2 and not 0.3.
    pos += dir * std::min(speed * dt, left);

    if (followGround) {
        if (const BulletPhysics* world = PhysicsOf(engine())) {
            RaycastHit hit;
            const Vec3 from = pos + Vec3(0, kProbeUp, 0);
            // The length includes baseOffset because pos rides that far above the ground. When
            // nothing is hit, the height stays as it was.
            if (world->Raycast(from, Vec3(0, -1, 0), kProbeUp + kProbeDown + baseOffset, hit, nullptr, &gameObject()))
                pos.y = hit.point.y + baseOffset;
        }
    }
    t.SetPosition(pos);

    // Turn toward the way it goes, about the vertical only.
    const Quat want = LookRotation(dir);
    const Quat now = t.rotation();
    // A quaternion and its negative are the same turn, so abs picks the shorter angle; the clamp
    // keeps rounding errors out of acos.
    const float angle = glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(now, want)), 0.0f, 1.0f)));
    // With 90 degrees to go, 120 degrees per second and dt 0.1, k is 12 / 90, about 0.13 of the
    // turn.
    const float k = angle > 1e-3f ? std::min(1.0f, angularSpeed * dt / angle) : 1.0f;
    t.SetRotation(glm::slerp(now, want, k));
}

void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("followGround", &NavMeshAgent::followGround)
        .op("Stop", &NavMeshAgent::Stop)
        .op("Resume", &NavMeshAgent::Resume)
        .op("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace rm
