#pragma once
// The windowed game: an SDL window with OpenGL, touch, mouse, keyboard and
// pad input, sound, the system browser and demo adverts. With --screenshot
// it draws without any display instead and saves one frame as PNG.
#include "app/options.h"

namespace rm {

class Engine;

// The exit code: 0 on a normal quit, 1 when no window can be made or the
// screenshot cannot be saved; with a script, the runner's code.
int RunWindowed(Engine& engine, const AppOptions& options);

}  // namespace rm
