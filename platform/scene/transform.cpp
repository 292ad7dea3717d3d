/*
 * Keeps each node's local pose and works out the world pose from the parent chain. Setters store a
 * local value and call MarkDirty, which gives the node a new version and flags the cached matrices
 * below it; localToWorld rebuilds them when asked. World setters convert into the parent's space
 * and go through the local ones. Parent and child links are changed together in Detach and
 * SetParent.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene_object.h"

namespace rm {
namespace {
std::uint64_t g_poseClock = 0;  // a global change counter keeps versions unique
}

void Transform::MarkDirty() {
    // version() takes the highest number on the parent chain, so a new change must beat all
    // earlier ones. With child 5 and parent 3, a parent change gives 6 and shows; a counter per
    // node would give 4 and stay hidden behind 5.
    localVersion_ = ++g_poseClock;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    // A dirty node's descendants are dirty too, so the walk can stop there.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* c : children_) c->InvalidateWorld();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    eulerHintValid_ = false;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const Vec3& deg) {
    SetLocalRotation(QuatFromEulerDegrees(deg));
    // Set after SetLocalRotation, which clears the hint.
    eulerHint_ = deg;
    eulerHintValid_ = true;
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        // Asking the parent first cleans it too, so a clean node has clean ancestors;
        // InvalidateWorld relies on this to stop early.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(localToWorld()[3]);
}

void Transform::SetPosition(const Vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1.0f)));
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Built from the rotations alone, so scale in the matrices cannot distort it.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetEulerAngles(const Vec3& deg) {
    if (!parent_) SetLocalEulerAngles(deg);
    else SetRotation(QuatFromEulerDegrees(deg));
}

void Transform::SetRotation(const Quat& q) {
    if (!parent_) {
        SetLocalRotation(q);
        return;
    }
    // Takes the parent's turn off: with the parent at 90 degrees about y, a world turn of 120
    // about y is stored as 30.
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis, leaving out rotations between the levels.
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 dir = worldPoint - position();
    // A point this close gives no usable direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

// Multiplying on the right turns about the object's own axes; on the left it would be the
// parent's.
void Transform::Rotate(const Vec3& eulerDeg) { SetLocalRotation(localRotation_ * QuatFromEulerDegrees(eulerDeg)); }

Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // If the rest of the path fails here, the search goes on to the next sibling of the same
        // name.
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a loop
    // The world pose is read before the links change, as it depends on the old parent. Scale is
    // not carried over.
    const Vec3 wp = position();
    const Quat wr = rotation();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    worldDirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
    }
    // Comes last, since the owner reads the new parent's active state.
    owner_.OnParentChanged();
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end() || it + 1 == sib.end()) return;
    // Shifts the later siblings forward by one: moving B in A B C D gives A C D B.
    std::rotate(it, it + 1, sib.end());
}

}  // namespace rm
