#pragma once
// The windowed game: an SDL window with OpenGL, touch, mouse, keyboard and
// pad input, sound, the system browser and demo adverts. A script or a frame
// count runs in the window at real speed, for a designer to watch. With
// --screenshot it draws without any display instead and saves one frame as PNG.
#include <functional>

#include "app/frame_pacer.h"
#include "app/options.h"

namespace rm {

class Engine;

// The exit code: 0 on a normal quit, 1 when no window can be made or the
// screenshot cannot be written; with a script, the runner's code. Without a
// display a script or frame count runs headless instead. A script watched
// here runs the same frames as headless, each the script's frame time of
// game time, the pacer only holding them to real time for the eye.
int RunWindowed(Engine& engine, const AppOptions& options, const std::function<int()>& runHeadless,
                FramePacer pacer = FramePacer::Real());

}  // namespace rm
