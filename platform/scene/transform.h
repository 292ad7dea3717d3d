#pragma once
// Position, rotation and scale of a scene object, local to its parent, with
// the world pose derived on demand and cached until something above changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rm {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& deg);
    // The Euler angles the local rotation was last set with, while nothing
    // has turned it another way since; else the read-back localEulerAngles.
    // A rotation read back from a quaternion loses which way round it was
    // meant (-160 comes back as 340 with y and z flipped), so a tween that
    // turns on from where the object stands starts here.
    Vec3 localEulerAnglesAsSet() const { return eulerHintValid_ ? eulerHint_ : localEulerAngles(); }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World pose.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return EulerDegreesFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& deg);
    // As localEulerAnglesAsSet, for a root object; under a parent the read-back world angles.
    Vec3 eulerAnglesAsSet() const { return parent_ ? eulerAngles() : localEulerAnglesAsSet(); }
    Vec3 lossyScale() const;
    const Mat4& localToWorld() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Turns so that forward points at the world point.
    void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);
    void Rotate(const Vec3& eulerDeg);  // about local axes
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, active or not; a slash path walks down.
    Transform* Find(std::string_view name) const;
    // Re-parents; keepWorld keeps the world pose, else the local pose stays.
    void SetParent(Transform* parent, bool keepWorld = true);
    bool IsChildOf(const Transform& other) const;
    // Moves it to the end of its parent's children (or of nothing, for a root).
    void SetAsLastSibling();

    // Bumped by every change to this pose or one above it; physics and
    // interpolation compare it to see a transform moved by hand.
    std::uint64_t version() const {
        std::uint64_t v = localVersion_;
        for (const Transform* t = parent_; t; t = t->parent_) v = v > t->localVersion_ ? v : t->localVersion_;
        return v;
    }

private:
    friend class SceneObject;
    void MarkDirty();
    void InvalidateWorld();
    void Detach();

    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t localVersion_ = 0;
    Vec3 eulerHint_{0, 0, 0};
    bool eulerHintValid_ = false;
};

}  // namespace rm
