#pragma once
// A runner script played in a web page: the script's fixed frame time, as
// fast as the browser lets it run, drawn once a browser frame.
#include <string>

#include "app/options.h"

namespace rm {

class Engine;

// Runs o.script in slices from the browser's frame callback: each browser
// frame runs as many of the script's frames as fit in a slice of wall time,
// then draws the scene once. The frames, the game time and the lines are
// those of --headless --script. When the script ends the page hears its exit
// code (Module.rmScriptEnded). Never returns, unless the script cannot start:
// then the exit code.
int RunScriptInPage(Engine& engine, const AppOptions& o);

}  // namespace rm
