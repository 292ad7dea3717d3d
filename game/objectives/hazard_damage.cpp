/*
 * Runs the vehicle's health, its death and the scenery motion set off by a jump. Contacts lower
 * barprogress, and once it is empty Die hides the controls, marks the run as over and schedules
 * wait, which shows the dialog. Trigger contacts also leave one-shot requests in fir and jump,
 * which Update acts on and clears. Update raises the lines and schedules wait1 to lower them
 * again.
 */
#include "game/objectives/hazard_damage.h"

#include "game/objectives/objective_steps.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_image.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {
namespace {

// A quarter is exact in binary, so four hits take the bar from 1 through 0.75, 0.5 and 0.25 to
// exactly 0, and the test for an empty bar holds on the fourth.
constexpr float kHitCost = 0.25f;
constexpr float kDeathBonusSeconds = 3.0f;
constexpr float kCollisionDeathDelay = 0.5f;
constexpr float kFireDeathDelay = 3.0f;
constexpr float kJumpForce = 100000.0f;
constexpr float kLineUpSpeed = 5.0f, kLineDownSpeed = 2.5f, kLineDelay = 0.1f;
// Must exceed the rise time: line climbs from -9.33 to -7.56, 1.77 units at 5 per second, so about
// 0.35 s after its 0.1 s delay.
constexpr float kLowerLinesAfter = 2.0f;

// The lines a jump raises, by level: level 6 also moves line1, level 10 moves
// line2 instead of line.
constexpr int kLine1Level = 6;
constexpr int kLine2Level = 10;

}  // namespace

void damager::Start() {
    fir = false;
    jump = false;
    barprogress = 1;
}

RigidBody* damager::Body() const { return gameObject().GetComponentInParent<RigidBody>(); }

void damager::LoseHealth() {
    barprogress -= kHitCost;
    SceneObject* b = bar.get();
    // The remaining health serves directly as the right edge of the clip rectangle, so 0.5 shows
    // half the bar.
    if (auto* sprite = b ? b->GetComponent<ClippedSprite>() : nullptr) sprite->SetClipRect(0, 0, barprogress, 1);
}

void damager::Die(float dialogDelay) {
    GameManager& g = GameManager::Instance();
    hidecontrols();
    g.gameover = true;
    // The countdown in TimeHandler stops on b_IsGameOver, not on gameover, so it still runs while
    // the dialog is pending. The added 3 s match the longest dialog delay.
    g.f_Seconds += kDeathBonusSeconds;
    Invoke("wait", dialogDelay);
}

void damager::OnCollisionEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "force") || objective_steps::Tagged(c, "Head")) {
        LoseHealth();
    } else if (objective_steps::Tagged(c, "down")) {
        if (RigidBody* rb = Body()) rb->SetAngularVelocity(Vec3(2, 2, 0));
        LoseHealth();
    }
    if (barprogress <= 0) Die(kCollisionDeathDelay);
}

void damager::OnTriggerEnter(const Contact& c) {
    if (objective_steps::Tagged(c, "jump")) {
        jump = true;
        if (RigidBody* rb = Body()) {
            // The push follows the vehicle's own up axis, so a tilted vehicle is thrown along its
            // tilt.
            rb->AddForce(rb->transform().up() * kJumpForce);
            rb->SetAngularVelocity(Vec3(5, 5, 5));
        }
    } else if (objective_steps::Tagged(c, "up")) {
        if (RigidBody* rb = Body()) rb->SetAngularVelocity(Vec3(1, 1, 1));
        LoseHealth();
    }
    // A death found here hides the rider at once and leaves the fire to Update; the dialog waits 3
    // s instead of the 0.5 s after a collision.
    if (barprogress <= 0) {
        steps::SetActive(man, false);
        fir = true;
        Die(kFireDeathDelay);
    }
}

void damager::hidecontrols() {
    steps::SetActive(bar1, false);
    objective_steps::DisablePauseButton(*this, true);
    steps::Enable<MeshRenderer>(steps::FindIn(gameObject(), "TimerText"), false);
    steps::Enable<MeshRenderer>(steps::FindIn(gameObject(), "TimerBg"), false);
    // The controls are scaled to zero, not switched off, so their objects stay active.
    steps::ScaleRange(controls, 0, 3, 0.0f);
}

void damager::wait() {
    GameManager& g = GameManager::Instance();
    // One death asks for one dialog, however many contacts follow it.
    if (!objective_steps::RunOpen(g) || g.popcheck == 1) return;
    // The fail zones and the chaser test popcheck too, so after this they ask for no dialog of
    // their own.
    g.popcheck = 1;
    objective_steps::ShowGameOverDialog(*this);
}

void damager::MoveLine(const ObjectRef& which, float y, float speed, float delay) {
    SceneObject* o = which.get();
    if (!o) return;
    engine().tweens().MoveTo(*o, {{"y", y}, {"delay", delay}, {"speed", speed}, {"easetype", "linear"},
                                  {"islocal", true}});
}

void damager::Update() {
    if (fir) {
        steps::SetActive(fire, true);
        fir = false;
    }
    if (!jump) return;
    const int level = GameManager::Instance().i_CurrentLevel;
    if (level == kLine1Level) MoveLine(line1, -7.5f, kLineUpSpeed, kLineDelay);
    if (level == kLine2Level) MoveLine(line2, 4.5f, kLineUpSpeed, kLineDelay);
    else MoveLine(line, -7.56f, kLineUpSpeed, kLineDelay);
    Invoke("wait1", kLowerLinesAfter);
    jump = false;
}

void damager::wait1() {
    const int level = GameManager::Instance().i_CurrentLevel;
    if (level == kLine1Level) MoveLine(line1, -9.26f, kLineDownSpeed, 0);
    if (level == kLine2Level) MoveLine(line2, 2.03f, kLineDownSpeed, 0);
    else MoveLine(line, -9.33f, kLineDownSpeed, 0);
}

void damager::Describe(TypeInfo<damager>& t) {
    using D = damager;
    t.field("bar", &D::bar)
        .field("man", &D::man)
        .field("fire", &D::fire)
        .field("bar1", &D::bar1)
        .field("line", &D::line)
        .field("line1", &D::line1)
        .field("line2", &D::line2)
        .field("barprogress", &D::barprogress)
        .field("fir", &D::fir)
        .field("jump", &D::jump)
        .field("controls", &D::controls)
        .op("hidecontrols", &D::hidecontrols)
        .op("wait", &D::wait)
        .op("wait1", &D::wait1);
}

}  // namespace rm
