#pragma once
// Components and behaviours: what scene objects carry. A behaviour is a
// component the engine calls on start, each frame, each fixed step and on
// contacts; it reaches the rest of the game through the engine.
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace rm {

class SceneObject;
class Transform;
class Engine;
class TypeDesc;
class Behaviour;

struct OpDesc;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Registered type, or null for an unregistered one.
    const TypeDesc* type() const { return type_; }
    // This component as a behaviour, or null; known once it is on its object.
    Behaviour* asBehaviour() const { return behaviour_; }
    void SetType(const TypeDesc* t) { type_ = t; }

    // Called once the component is on its object (the engine's own components
    // register with their systems here).
    virtual void OnAttached() {}
    virtual void OnEnabledChanged() {}
    // The object's active-in-hierarchy state changed.
    virtual void OnActiveChanged(bool /*active*/) {}
    // The object goes at the end of this frame and is still whole: systems let
    // go of it here and may still tell the objects that stay (a trigger exit).
    virtual void OnDestroying() {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    const TypeDesc* type_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    bool enabled_ = true;
};

// What a behaviour learns of a contact: the other collider's object and the
// object of the rigid body it belongs to (the same one, or a parent).
struct Contact {
    SceneObject* other = nullptr;
    SceneObject* otherBody = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

enum class ContactEvent { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay };

// Raises a contact event on the enabled behaviours of an active object. The
// physics world calls it; tests may call it directly.
void RaiseContact(SceneObject& self, ContactEvent kind, const Contact& c);

class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    // The player's attention went elsewhere: the window lost the focus, was
    // minimised or the app went to the background.
    virtual void OnFocusLost() {}

    bool started() const { return started_; }

    // Runs the named operation of this behaviour after seconds of game time.
    void Invoke(std::string_view op, float seconds);
    void CancelInvoke();
    // Begins a timed routine at once; it runs until its first wait.
    void StartRoutine(Routine routine);

protected:
    // The first active object with that name in the scene, or null.
    SceneObject* Find(std::string_view name) const;
    float deltaTime() const;

private:
    friend class Scene;
    bool started_ = false;
};

}  // namespace rm
