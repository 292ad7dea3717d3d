// The parking target's cut-scene endings: the camera goes, the rider figure
// comes, and then the level completes or the mission moves to its next stage.
#include "game/levelrun/game_controller.h"
#include "game/objectives/objective_steps.h"
#include "game/objectives/parking_target.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"

namespace rm {
namespace {

// Each cut-scene step swaps cameras and figures, then schedules its follow-up by name after one of
// these delays. The follow-up either completes the level or calls StageChange.
constexpr float kFigureDelay = 0.05f;
constexpr float kStageDelay = 0.5f;

GameController* Controller(const Behaviour& b) { return FindGamePlayController(b.gameObject().scene()); }

}  // namespace

// Does nothing if the run is already over, out of time or paused when the delay ends, so a late
// cut-scene cannot turn a loss into a win.
void checkDistance::PlainCompletion() {
    GameManager& g = GameManager::Instance();
    if (g.gameover || g.time || g.pause) return;
    g.gamewin = true;
    if (GameController* gc = Controller(*this)) gc->ShowLevelCompleteDialog();
}

void checkDistance::wait1() { PlainCompletion(); }
void checkDistance::wait2() { PlainCompletion(); }
void checkDistance::wait31() { PlainCompletion(); }
void checkDistance::wait4() { PlainCompletion(); }
void checkDistance::wait6() { PlainCompletion(); }

// Unlike PlainCompletion, this can still win after the run was stopped. With check1 at 1 the
// time-over outcome stands; with another value check1 becomes 2 and the level completes.
void checkDistance::complete() {
    GameManager& g = GameManager::Instance();
    if (g.gameover || g.time || g.pause) {
        if (g.check1 == 1) {
            // Time ran out first: that stays the outcome.
            g.time = true;
            if (GameController* gc = Controller(*this)) gc->ShowTimeOver();
            return;
        }
        g.check1 = 2;
    }
    g.gamewin = true;
    if (GameController* gc = Controller(*this)) gc->ShowLevelCompleteDialog();
}

void checkDistance::wait() {
    steps::SetActive(camer, false);
    steps::SetActive(person, true);
    Invoke("wait1", kFigureDelay);
}

void checkDistance::wait3() {
    steps::SetActive(person1, true);
    steps::SetActive(camer2, false);
    Invoke("wait31", kStageDelay);
}

// This chain leads to a stage change, not to a win: wait51 opens the next part of level 6.
void checkDistance::wait5() {
    steps::SetActive(camer4, false);
    steps::SetActive(person1, true);
    steps::SetActive(person, true);
    Invoke("wait51", kStageDelay);
}

void checkDistance::wait7() {
    steps::SetActive(steps::At(camers, 0), false);
    steps::SetActive(person2, true);
    Invoke("wait711", kStageDelay);
}

void checkDistance::wait8() {
    steps::SetActive(steps::At(camers, 2), false);
    steps::SetActive(person1, true);
    steps::SetActive(person, true);
    Invoke("wait811", kStageDelay);
}

// The second cut-scene of level 8 only drops its camera; no figure is shown.
void checkDistance::wait81() {
    steps::SetActive(steps::At(camers, 3), false);
    Invoke("wait812", kStageDelay);
}

// Opens the next part of a mission: shows its group, destroys the finished target if there is one,
// brings the driving controls back to full scale, and releases the vehicle. buttonFirst changes
// only whether the pause button is enabled before or after that release.
void checkDistance::StageChange(ObjectRef& group, SceneObject* removed, int stage, SceneObject* guide,
                                bool buttonFirst) {
    GameManager& g = GameManager::Instance();
    steps::SetActive(group, true);
    // The object is destroyed through its own scene, and a null target is skipped, so a missing
    // one does not block the stage.
    if (removed) removed->scene().Destroy(*removed);
    for (const ObjectRef* c : {&brake, &left, &race, &right}) steps::SetScale(c->get(), 1.0f);
    SceneObject* b = steps::FindIn(gameObject(), "PauseBtn");
    if (buttonFirst) steps::Enable<Button>(b, true);
    steps::SetKinematic(player.get(), false);
    if (!buttonFirst) steps::Enable<Button>(b, true);
    g.a = stage;
    steps::SetActive(guide, true);
}

// Level 6 removes the single point, while levels 7 and 8 take the first element of points.
void checkDistance::wait51() {
    StageChange(GameManager::Instance().go_Level6, point.get(), 2, steps::At(pointsss, 0), true);
}
void checkDistance::wait711() {
    StageChange(GameManager::Instance().go_Level7, steps::At(points, 0), 2, steps::At(pointsss, 1), true);
}
// Level 8 changes stage twice: here to 2 with guide element 2, and in wait812 to 3 with guide
// element 3.
void checkDistance::wait811() {
    StageChange(GameManager::Instance().go_Level8, steps::At(points, 0), 2, steps::At(pointsss, 2), false);
}
void checkDistance::wait812() {
    StageChange(GameManager::Instance().go_Level8, steps::At(points, 0), 3, steps::At(pointsss, 3), false);
}

}  // namespace rm
