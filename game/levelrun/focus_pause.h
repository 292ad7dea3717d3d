#pragma once
// A level run that loses the player's attention (the window loses focus or
// is minimised) pauses as if the pause button were pressed, and stays paused
// until the player resumes. Outside a level run, or where the run may not be
// paused (over, won, already paused, waiting for GO!), nothing happens.
namespace rm {

class Scene;

// True when the run was paused by it.
bool PauseForLostFocus(Scene& scene);

}  // namespace rm
