#pragma once
// A bare gameplay scene for the objectives: the controller on "GamePlay", the
// pause button, the clock's renderers and the result dialogs, set up for a
// chosen level. Contacts are raised straight on the behaviours here; the
// runner scripts under tests/objectives drive a real car into real colliders.
#include <string>
#include <string_view>

#include "game/levelrun/game_controller.h"
#include "platform/hud/button.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace rm::test {

struct ObjectivesWorld {
    TestWorld w;
    GameController* gc = nullptr;
    SceneObject* pauseBtn = nullptr;

    explicit ObjectivesWorld(int level) {
        w.game().i_CurrentLevel = level;
        gc = w.make("GamePlay").AddComponent<GameController>();
        pauseBtn = &w.make("PauseBtn");
        pauseBtn->AddComponent<MeshRenderer>();
        pauseBtn->AddComponent<Button>();
        for (const char* name : {"TimerText", "TimerBg"}) w.make(name).AddComponent<MeshRenderer>();
        for (const char* name : {"GameOverDialog", "LevelCompleteDialog", "GameCompleteDialog", "TimeOverDialog"})
            w.make(name).transform().SetLocalPosition(Vec3(20, 0, 0));
        w.frame();  // the controller sets the run up
    }

    GameManager& g() { return w.game(); }
    SceneObject& make(const std::string& name, std::string_view tag = "Untagged", SceneObject* parent = nullptr) {
        SceneObject& o = w.make(name, parent);
        o.SetTag(std::string(tag));
        return o;
    }
    // A body that physics leaves where it is.
    SceneObject& body(const std::string& name, std::string_view tag = "Untagged", bool kinematic = false) {
        SceneObject& o = make(name, tag);
        auto* rb = o.AddComponent<RigidBody>();
        rb->useGravity = false;
        rb->SetKinematic(kinematic);
        return o;
    }
    static void enter(SceneObject& self, SceneObject& other) {
        RaiseContact(self, ContactEvent::TriggerEnter, Contact{&other, &other});
    }
    static void hit(SceneObject& self, SceneObject& other) {
        RaiseContact(self, ContactEvent::CollisionEnter, Contact{&other, &other});
    }
    static bool kinematic(SceneObject& o) {
        auto* rb = o.GetComponent<RigidBody>();
        return rb && rb->isKinematic();
    }
    bool pauseEnabled() { return pauseBtn->GetComponent<Button>()->enabled(); }
    bool pauseShown() { return pauseBtn->GetComponent<MeshRenderer>()->enabled(); }
    int interstitials() { return w.trace().count("ad", "show_interstitial"); }
    int tweens(std::string_view object) { return w.trace().count("tween", "\"" + std::string(object) + "\""); }
};

}  // namespace rm::test
