#pragma once
// The page the game runs in, for the browser build: the browser's frame
// callback drives the game, the canvas follows the page's size at the
// screen's pixel density, and the page being hidden reads as focus loss.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace rm {

// Calls frame once per browser frame with the seconds since the one before,
// held to at most maxSeconds so a page left in the background for minutes
// comes back to one ordinary step, not a jump. Never returns: the browser
// owns the loop from here on.
[[noreturn]] void RunPageFrames(std::function<void(float seconds)> frame, float maxSeconds);

// The page's visible area in CSS pixels and the screen's pixels per CSS pixel.
glm::ivec2 PageSize();
double PagePixelRatio();

// Called with true when the page is hidden (another tab, the phone locked,
// the browser minimised) and false when it shows again.
void WatchPageVisibility(std::function<void(bool hidden)> onChange);

// Tells the page script that the first frame is on screen (it lifts the
// loading screen and notes the time).
void SayFirstFrameShown();

// The page's word that progress cannot be kept (no IndexedDB, private mode,
// quota full), or empty while it can.
std::string PageStorageProblem();

}  // namespace rm
