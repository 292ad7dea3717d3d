/*
 * Connects components to their object, engine and scene, and delivers contacts to behaviours.
 * Accessors go through owner_, so they need a component already on its object; timed calls go to
 * the engine's scheduler with the clock's current time and frame.
 */
#include "platform/scene/component.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool on) {
    // Setting the same state again does nothing, so OnEnabledChanged runs only on real changes,
    // with the new value already stored.
    if (enabled_ == on) return;
    enabled_ = on;
    OnEnabledChanged();
}

void Behaviour::Invoke(std::string_view op, float seconds) {
    Engine& e = engine();
    e.scheduler().Invoke(*this, op, seconds, e.clock().time(), e.clock().frameCount());
}

void Behaviour::CancelInvoke() { engine().scheduler().CancelInvokes(*this); }

void Behaviour::StartRoutine(Routine routine) {
    Engine& e = engine();
    e.scheduler().Start(*this, std::move(routine), e.clock().time(), e.clock().frameCount());
}

SceneObject* Behaviour::Find(std::string_view name) const { return gameObject().scene().Find(name); }

float Behaviour::deltaTime() const { return engine().clock().deltaTime(); }

void RaiseContact(SceneObject& self, ContactEvent kind, const Contact& c) {
    if (!self.activeInHierarchy() || self.destroying()) return;
    const auto& comps = self.components();
    // The size is read again each turn and no iterator is held across a handler, which may itself
    // change the components.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Behaviour* b = comps[i]->asBehaviour();
        // Checked just before each call, so a behaviour switched off by an earlier handler is
        // skipped.
        if (!b || !b->enabled()) continue;
        switch (kind) {
            case ContactEvent::TriggerEnter: b->OnTriggerEnter(c); break;
            case ContactEvent::TriggerExit: b->OnTriggerExit(c); break;
            case ContactEvent::CollisionEnter: b->OnCollisionEnter(c); break;
            case ContactEvent::CollisionStay: b->OnCollisionStay(c); break;
        }
        // A handler may have switched this object off.
        if (!self.activeInHierarchy()) return;
    }
}

}  // namespace rm
