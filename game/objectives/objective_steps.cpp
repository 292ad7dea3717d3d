/*
 * Contact tests, speed readings and the game-over request, written as free functions with no state
 * of their own. What they change lives in GameManager and in the scene: the run flags, the pause
 * button and the dialog. AskGameOver ties them together, setting the flags first and then calling
 * the button and dialog helpers.
 */
#include "game/objectives/objective_steps.h"

#include "game/levelrun/game_controller.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/vehicles/car_controller.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm::objective_steps {

SceneObject* Tagged(const Contact& c, std::string_view tag) {
    if (c.other && c.other->CompareTag(tag)) return c.other;
    if (c.otherBody && c.otherBody->CompareTag(tag)) return c.otherBody;
    return nullptr;
}

// Climbs from the starting object, itself included, through its parents, so a tag on the vehicle's
// root is found from a part deep inside it; Tagged looks at two objects and does not climb.
bool IsPlayerVehicle(const Contact& c) {
    const SceneObject* start = c.otherBody ? c.otherBody : c.other;
    for (const Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        if (o.CompareTag("myCar") || o.CompareTag("JET")) return true;
    }
    return false;
}

float VehicleSpeed(const SceneObject* vehicle) {
    if (!vehicle) return 0.0f;
    if (const auto* bike = vehicle->GetComponent<MotorbikeController>()) return bike->speed();
    if (const auto* car = vehicle->GetComponent<CarController>()) return car->speed();
    // Scaling puts a bare body on the controllers' scale, so one speed threshold serves either
    // kind.
    if (const auto* rb = vehicle->GetComponent<RigidBody>()) return rb->speed() * CarController::kSpeedReadingPerUnit;
    return 0.0f;
}

bool RunOpen(const GameManager& g) { return !g.gamewin && !g.pause && !g.time; }

namespace {
SceneObject* PauseButton(const Behaviour& self) { return steps::FindIn(self.gameObject(), "PauseBtn"); }
}  // namespace

void DisablePauseButton(const Behaviour& self, bool hide) {
    SceneObject* b = PauseButton(self);
    steps::Enable<Button>(b, false);
    if (hide) steps::Enable<MeshRenderer>(b, false);
}

void EnablePauseButton(const Behaviour& self) { steps::ShowPauseButton(PauseButton(self), true); }

void ShowGameOverDialog(const Behaviour& self) {
    if (GameController* gc = FindGamePlayController(self.gameObject().scene())) gc->ShowGameOverDialog();
}

void AskGameOver(const Behaviour& self) {
    GameManager& g = GameManager::Instance();
    // RunOpen does not look at popcheck or gameover, so a caller has to test popcheck itself to
    // avoid asking twice.
    g.popcheck = 1;
    g.gameover = true;
    DisablePauseButton(self);
    ShowGameOverDialog(self);
}

void Paint(SceneObject* o, const Color& c) {
    if (!o) return;
    if (auto* r = o->GetComponent<MeshRenderer>()) r->SetColor(c);
}

}  // namespace rm::objective_steps
