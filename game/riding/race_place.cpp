/*
 * Turns scene positions into race standings by flattening the player, the rivals and the route
 * points onto the ground plane and comparing distances along the route. Start counts once; after
 * that each Update first asks whether the run is decided, then switches the rivals on if still
 * needed, recounts, and refreshes the label. Count may itself end the run by setting the shared
 * game-over flag, which RaceOver reads on the next Update, so the standings freeze and the label
 * goes away.
 */
#include "game/riding/race_place.h"

#include <cstdio>
#include <limits>

#include "game/levelrun/game_controller.h"
#include "game/riding/ai_rider.h"
#include "game/state/game_manager.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// Height is dropped, so a racer in mid-air or on a slope is measured as if flat; world z becomes
// the second coordinate.
Vec2 Ground(const SceneObject& o) {
    const Vec3 p = o.transform().position();
    return {p.x, p.z};
}

}  // namespace

// Projects p on each segment and keeps the nearest. On the course (0,0), (10,0), (10,10), p =
// (12,4) is about 4.5 off the first segment, clamped to its end, but 2 off the second, where t =
// 4, so the result is 10 + 4 = 14.
float CourseProgress(const std::vector<Vec2>& course, Vec2 p) {
    if (course.size() < 2) return 0.0f;
    const std::size_t last = course.size() - 2;   // the last segment
    float best = std::numeric_limits<float>::max(), progress = 0.0f, before = 0.0f;
    for (std::size_t i = 0; i + 1 < course.size(); ++i) {
        const Vec2 a = course[i], b = course[i + 1];
        const float length = glm::distance(a, b);
        // Skipping also avoids dividing by zero just below.
        if (length <= 0.0f) continue;   // two points in one place make no segment
        const Vec2 along = (b - a) / length;
        float t = glm::dot(p - a, along);
        // Inner segments are clamped at both ends; a two-point course has one segment that is both
        // first and last, so it is clamped at neither.
        if (i > 0 && t < 0.0f) t = 0.0f;
        if (i < last && t > length) t = length;
        const float off = glm::distance(p, a + along * t);
        // Strictly less, so on a tie the earlier segment wins.
        if (off < best) {
            best = off;
            progress = before + t;
        }
        before += length;
    }
    return progress;
}

// The last two digits are tested before the last one: 112 gives 12 and so "th", while 21 gives
// units 1 and so "st".
int WriteOrdinal(char* out, std::size_t size, int n) {
    const int tens = n % 100, units = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : units == 1               ? "st"
                         : units == 2               ? "nd"
                         : units == 3               ? "rd"
                                                    : "th";
    const int written = std::snprintf(out, size, "%d%s", n, suffix);
    // snprintf returns the length the full text needs, so this matches what is in out only if the
    // buffer was large enough.
    return written < 0 ? 0 : written;
}

// This count runs even under the brief, when Update does not count, so the grid order is known
// from the start.
void RacePlace::Start() {
    points_.reserve(course.size());
    Count();
}

// Without a gameplay controller in the scene, the flags alone decide.
bool RacePlace::RaceOver() const {
    const GameManager& g = GameManager::Instance();
    if (g.gamewin || g.gameover || g.time || g.b_IsGameOver || g.timeover) return true;
    const GameController* gc = FindGamePlayController(gameObject().scene());
    return gc && (gc->Leaving() || gc->win);
}

bool RacePlace::BriefUp() const {
    const GameController* gc = FindGamePlayController(gameObject().scene());
    return gc && gc->BriefUp();
}

void RacePlace::Count() {
    points_.clear();
    // Route points whose object is gone are left out, and their neighbours are joined by a
    // straight segment.
    for (const ObjectRef& r : course)
        if (const SceneObject* o = r.get()) points_.push_back(Ground(*o));
    const SceneObject* me = player.get();
    // The previous standings stay untouched here; if there were none, place is still 0 and the
    // label stays hidden.
    if (!me || points_.size() < 2) return;   // no race to count
    playerProgress = CourseProgress(points_, Ground(*me));
    // Starts at the lowest float because progress can be negative behind the start line, and such
    // a rival must still be able to lead.
    leaderProgress = -std::numeric_limits<float>::max();
    // The field starts at 1 for the player: three active rivals with one ahead give place 2 of 4.
    int ahead = 0, field = 1;
    bool finished = false;
    for (const ObjectRef& r : rivals) {
        const SceneObject* rival = r.get();
        if (!rival || !rival->activeInHierarchy()) continue;   // out of the race
        ++field;
        const float progress = CourseProgress(points_, Ground(*rival));
        const bool home = glm::distance(Ground(*rival), points_.back()) < finishRadius;
        // A rival that is home counts as ahead even if its measured progress is lower than the
        // player's.
        if (home || progress > playerProgress) ++ahead;
        if (progress > leaderProgress) leaderProgress = progress;
        finished = finished || home;
    }
    // With no active rival the lowest float would otherwise be left as the leader's progress.
    if (field == 1) leaderProgress = 0.0f;
    place = ahead + 1;
    racers = field;
    // The beaten flag makes this happen once, and RaceOver is asked again because Start calls
    // Count without checking it.
    if (finished && !beaten && !RaceOver()) {
        beaten = true;
        GameManager& g = GameManager::Instance();
        g.gameover = true;   // a lost run, as a crash is: the pause and the clock's end see it
        if (GameController* gc = FindGamePlayController(gameObject().scene())) gc->ShowBeatenDialog();
    }
}

void RacePlace::Update() {
    // Once the run is decided the standings are the result's, and stay; under
    // the brief or the pause nothing moves, and the race waits with it.
    const bool over = RaceOver();
    const bool running = !over && !BriefUp() && !GameManager::Instance().pause;
    // The riders are enabled before the first running count, and the started flag keeps this from
    // repeating after a pause.
    if (running && !started) StartRivals();
    if (running) Count();
    // No place to show without a race to count (no player, no course).
    const bool shown = !over && !BriefUp() && place > 0;
    ShowLabel(shown);
    if (shown) ShowPlace();
}

// The flag is set whatever is found, so a rival missing at this moment is not tried again later.
void RacePlace::StartRivals() {
    started = true;
    for (const ObjectRef& r : rivals) {
        SceneObject* rival = r.get();
        if (!rival) continue;
        for (const auto& c : rival->components())
            if (auto* rider = dynamic_cast<AiRider*>(c.get())) rider->SetEnabled(true);
    }
}

void RacePlace::ShowPlace() {
    // The text is rebuilt only when a number changed. The remembered pair is updated after the
    // label is found, so a missing label is retried on later frames.
    if (place == shownPlace_ && racers == shownRacers_) return;
    SceneObject* o = label.get();
    auto* text = o ? o->GetComponentInChildren<TextMesh>() : nullptr;
    if (!text) return;
    shownPlace_ = place;
    shownRacers_ = racers;
    char buf[32];
    int n = WriteOrdinal(buf, sizeof buf, place);
    // Appends over the terminator of the first part: "2nd" gives n = 3, " / 4" adds 4, so 7
    // characters are assigned. Two ints of any size fit in the 32.
    const int more = std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), " / %d", racers);
    n += more > 0 ? more : 0;
    text->text.assign(buf, static_cast<std::size_t>(n));
}

void RacePlace::ShowLabel(bool on) {
    SceneObject* o = label.get();
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// The label is a separate object that this component would no longer update, so it is hidden here;
// a later Update shows it again if the race is still open.
void RacePlace::OnEnabledChanged() {
    if (!enabled()) ShowLabel(false);
}

void RacePlace::OnActiveChanged(bool active) {
    if (!active) ShowLabel(false);
}

void RacePlace::Describe(TypeInfo<RacePlace>& t) {
    t.field("player", &RacePlace::player)
        .field("rivals", &RacePlace::rivals)
        .field("course", &RacePlace::course)
        .field("finishRadius", &RacePlace::finishRadius)
        .field("label", &RacePlace::label)
        .field("place", &RacePlace::place)
        .field("racers", &RacePlace::racers)
        .field("started", &RacePlace::started)
        .field("beaten", &RacePlace::beaten)
        .field("playerProgress", &RacePlace::playerProgress)
        .field("leaderProgress", &RacePlace::leaderProgress);
}

}  // namespace rm
