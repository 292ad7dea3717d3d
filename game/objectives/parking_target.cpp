// The parking check: distance and heading to the spot, the bar, and the
// completions it leads to.
#include "game/objectives/parking_target.h"

#include <cmath>

#include "game/levelrun/game_controller.h"
#include "game/levelrun/game_win.h"
#include "game/objectives/objective_steps.h"
#include "game/objectives/objective_tables.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_image.h"

namespace rm {
namespace {

namespace tables = objective_tables;

constexpr Color kGreen{0, 1, 0, 1};

// Null both when the player is gone and when it carries no win sequence, so callers test one
// pointer.
GameWin* WinSequenceOf(const ObjectRef& player) {
    SceneObject* p = player.get();
    return p ? p->GetComponent<GameWin>() : nullptr;
}

}  // namespace

// fmod keeps the sign of its first argument and leaves d between -360 and 360, so one turn added
// or taken away is enough. Yaw 350 against 10 gives 340, then -20; 10 against 350 gives -340, then
// 20; exactly -180 becomes 180.
float HeadingDifference(float yaw, float reference) {
    float d = std::fmod(yaw - reference, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void checkDistance::Start() { SetMarkers(Color::Red()); }

void checkDistance::SetMarkers(const Color& c) {
    objective_steps::Paint(steps::At(parkingmt, 0), c);
    objective_steps::Paint(steps::At(arrowmt, 0), c);
}

// One flag raised on the player's win sequence, or the controller's win, means the win no longer
// rests on this spot alone.
bool checkDistance::ClaimedElsewhere() const {
    if (const GameWin* w = WinSequenceOf(player)) {
        if (w->winClaimed || w->check || w->check1 || w->check2 || w->check3 || w->check4) return true;
    }
    const GameController* gc = FindGamePlayController(gameObject().scene());
    return gc && gc->win;
}

// ownsWin_ drops before the claim test, so when another goal has claimed the win, this spot gives
// up its hold and gamewin stays true.
void checkDistance::LetGo() {
    if (!ownsWin_) return;
    ownsWin_ = false;
    if (!ClaimedElsewhere()) GameManager::Instance().gamewin = false;
}

// The body turns kinematic so that physics forces no longer move the vehicle while the win
// sequence runs; a player without that sequence is still frozen.
void checkDistance::Complete(bool green) {
    steps::SetKinematic(player.get(), true);
    if (green) SetMarkers(kGreen);
    if (GameWin* w = WinSequenceOf(player)) {
        w->hide();
        w->wait();
    }
}

void checkDistance::Update() {
    GameManager& g = GameManager::Instance();
    const SceneObject* p = player.get();
    if (!p) return;
    zDist = glm::distance(p->transform().position(), transform().position());
    y_euler = HeadingDifference(p->transform().eulerAngles().y, transform().eulerAngles().y);

    // Between the two bounds the win is left as it is: one set at 0.8 survives drifting to 3 and
    // is let go at 5, so small movements at the edge do not flicker it. This has to precede the
    // return below, which also covers these distances.
    if (zDist >= tables::kLeftSpot) LetGo();
    if (zDist > tables::kOnSpot) return;
    g.gamewin = true;
    ownsWin_ = true;

    // The difference is wrapped first, so a vehicle a few degrees either side
    // of the spot's heading is straight on it; the wide bound then holds for
    // every heading.
    if (std::fabs(y_euler) <= tables::kHeadingBound) {
        g.gamewin = true;
        if (tables::Contains(tables::kHeadingCompletes, g.i_CurrentLevel)) Complete(true);
    } else {
        LetGo();
    }

    SceneObject* b = bar.get();
    // With the bar missing or off the update ends here, but a win set by distance above stands.
    if (!b || !b->activeSelf()) {
        steps::SetActive(b, false);
        return;
    }
    const SceneObject* f = filling.get();
    const auto* sprite = f ? f->GetComponent<ClippedSprite>() : nullptr;
    // A clip width of 1 is a full bar; anything less waits for a later frame.
    if (!sprite || sprite->clipWidth() < 1.0f) return;

    g.gamewin = true;
    ownsWin_ = true;
    // Within this update level 6 completes only here, level 7 only by heading and level 5 by
    // either path; a level in neither table just keeps gamewin set.
    if (!tables::Contains(tables::kBarCompletes, g.i_CurrentLevel)) return;
    Complete(tables::Contains(tables::kBarTurnsGreen, g.i_CurrentLevel));
}

void checkDistance::Describe(TypeInfo<checkDistance>& t) {
    using C = checkDistance;
    t.field("bar", &C::bar)
        .field("filling", &C::filling)
        .field("player", &C::player)
        .field("race", &C::race)
        .field("brake", &C::brake)
        .field("left", &C::left)
        .field("right", &C::right)
        .field("camer", &C::camer)
        .field("person", &C::person)
        .field("camer2", &C::camer2)
        .field("person1", &C::person1)
        .field("camer4", &C::camer4)
        .field("point", &C::point)
        .field("person2", &C::person2)
        .field("camers", &C::camers)
        .field("points", &C::points)
        .field("pointsss", &C::pointsss)
        .field("parkingmt", &C::parkingmt)
        .field("arrowmt", &C::arrowmt)
        .field("zDist", &C::zDist)
        .field("y_euler", &C::y_euler)
        .op("wait", &C::wait)
        .op("wait1", &C::wait1)
        .op("wait2", &C::wait2)
        .op("complete", &C::complete)
        .op("wait3", &C::wait3)
        .op("wait31", &C::wait31)
        .op("wait4", &C::wait4)
        .op("wait5", &C::wait5)
        .op("wait51", &C::wait51)
        .op("wait6", &C::wait6)
        .op("wait7", &C::wait7)
        .op("wait711", &C::wait711)
        .op("wait8", &C::wait8)
        .op("wait81", &C::wait81)
        .op("wait811", &C::wait811)
        .op("wait812", &C::wait812)
        .op("showChart", &C::showChart);
}

}  // namespace rm
