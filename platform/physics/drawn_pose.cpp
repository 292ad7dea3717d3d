/*
 * Gives an object's matrix as drawn, moving it along with its rigid body's drawn pose; without a
 * body it keeps its plain matrix.
 */
#include "platform/physics/drawn_pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace rm {

Mat4 DrawnLocalToWorld(const Transform& t) {
    const RigidBody* rb = t.gameObject().GetComponentInParent<RigidBody>();
    if (!rb) return t.localToWorld();
    const Transform& bt = rb->gameObject().transform();
    Vec3 p;
    Quat q;
    rb->drawnPose(p, q);
    const Vec3 simP = bt.position();
    const Quat simQ = bt.rotation();
    if (p == simP && q == simQ) return t.localToWorld();
    const Mat4 drawn = glm::translate(Mat4(1.0f), p) * glm::mat4_cast(q);
    const Mat4 sim = glm::translate(Mat4(1.0f), simP) * glm::mat4_cast(simQ);
    // With the body simulated at x 2 but drawn at 1.5, a child at 3 lands at 2.5.
    return drawn * glm::inverse(sim) * t.localToWorld();
}

}  // namespace rm
