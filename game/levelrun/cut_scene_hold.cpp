#include "game/levelrun/cut_scene_hold.h"

#include "game/levelrun/game_controller.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_image.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// Half black or more: the road can no longer be made out.
constexpr float kFadeHides = 0.5f;

RigidBody* BodyOf(SceneObject* o) { return o ? o->GetComponent<RigidBody>() : nullptr; }

// Still being played: not won, lost, out of time, paused or closed.
bool RunOpen(const Scene& scene) {
    const GameManager& g = GameManager::Instance();
    if (g.gamewin || g.gameover || g.time || g.timeover || g.pause) return false;
    const GameController* gc = FindGamePlayController(scene);
    return !(gc && (gc->win || GameController::levelcomplet || GameController::gameover));
}

}  // namespace

bool CutSceneHold::RideHidden() const {
    for (const ObjectRef& s : shots) {
        const SceneObject* o = s.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (const auto* cam = o->GetComponent<Camera>(); cam && cam->enabled()) return true;
    }
    const SceneObject* f = fade.get();
    const auto* black = f && f->activeInHierarchy() ? f->GetComponent<Image>() : nullptr;
    return black && black->enabled() && black->color.a >= kFadeHides;
}

void CutSceneHold::StandClock(bool stand) {
    GameManager& g = GameManager::Instance();
    if (stand && !clockStood_ && g.b_IsTimeEnable) {
        g.b_IsTimeEnable = false;
        clockStood_ = true;
    } else if (!stand && clockStood_) {
        clockStood_ = false;
        // A run that ended behind the shot keeps its clock where it stopped.
        if (RunOpen(gameObject().scene()) && !g.b_IsGameOver) g.b_IsTimeEnable = true;
    }
}

void CutSceneHold::Update() {
    SceneObject* ridden = gameObject().scene().FindWithTag("myCar");
    const bool hidden = RideHidden();
    StandClock(hidden && RunOpen(gameObject().scene()));
    if (hidden) {
        RigidBody* rb = BodyOf(ridden);
        // Something else that let it go while the shot is still up (a
        // resume, a stage change) gives it back to the hold.
        if (rb && !rb->isKinematic()) {
            rb->SetKinematic(true);
            held_ = ridden;
        }
    } else if (SceneObject* v = held_.get()) {
        held_.reset();
        // Let go only of the vehicle still ridden, in a run still played.
        RigidBody* rb = BodyOf(v);
        if (rb && v == ridden && RunOpen(gameObject().scene())) rb->SetKinematic(false);
    } else {
        held_.reset();
    }
    holding = static_cast<bool>(held_);
}

}  // namespace rm
