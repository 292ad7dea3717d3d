#pragma once
// A race to a finish: the player against the computer riders of the level.
// Each racer's progress is how far along the course (the route points from
// the start to the finish, in riding order) it has come, measured where it
// stands nearest the course; the first segment runs on back past the start
// and the last on past the finish, so the grid and the run-in order too. The
// player's place is one more than the rivals ahead, shown as "2nd / 4". A
// rival within `finishRadius` of the course's last point has finished; one
// that finishes while the player's run is still open beats the player: the
// run ends lost, with the beaten dialog. A win already claimed, a loss already
// on its way or the clock out leave the race as it stands; under the pause
// the race waits, its place still on the HUD.
// The rivals' riders wait on the grid, switched off in the scene, until the
// run opens (GO! on the brief): the world may run under the brief for the
// level's opening shot, and the rivals must not start on it.
#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// How far along a course of ground points (x, z) the point p has come. An
// empty course gives 0; a single point gives none of a line, so 0 too.
float CourseProgress(const std::vector<Vec2>& course, Vec2 p);

// "1st", "2nd", "3rd", "4th", "11th", "21st", … written into out (at least 8
// chars); returns the length.
int WriteOrdinal(char* out, std::size_t size, int n);

class RacePlace : public Behaviour {
public:
    // Authored.
    ObjectRef player;              // the player's vehicle
    std::vector<ObjectRef> rivals;
    std::vector<ObjectRef> course;   // route points, start to finish
    float finishRadius = 12.0f;
    ObjectRef label;               // the HUD text that shows the place

    // Read back.
    int place = 0;                 // 1 is leading; 0 before the first count
    int racers = 0;
    bool started = false;          // the rivals' riders are switched on
    bool beaten = false;           // a rival finished first and ended the run
    float playerProgress = 0.0f;
    float leaderProgress = 0.0f;   // the best of the rivals

    void Start() override;
    void Update() override;
    void OnEnabledChanged() override;
    void OnActiveChanged(bool active) override;

    static void Describe(TypeInfo<RacePlace>& t);

private:
    // Won, lost, out of time, or the menu loading: the race has its result.
    bool RaceOver() const;
    bool BriefUp() const;
    void Count();
    void StartRivals();
    void ShowPlace();
    void ShowLabel(bool on);

    std::vector<Vec2> points_;     // the course on the ground, kept between frames
    int shownPlace_ = -1, shownRacers_ = -1;
};

}  // namespace rm
