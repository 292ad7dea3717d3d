#pragma once
// Holds the window to a frame rate: the game's target when it sets one (the
// main menu asks for 30), else 60. Where the driver's vsync already waits,
// little is left to sleep; where it does not (software renderers, vsync
// refused), the pacer sleeps off the rest of each frame instead of drawing
// flat out on every core. A frame that runs late starts the count afresh, so
// the game never races to catch up.
#include <functional>

namespace rm {

class FramePacer {
public:
    static constexpr int kDefaultFrameRate = 60;

    using Now = std::function<double()>;        // seconds, steadily rising
    using Sleep = std::function<void(double)>;  // seconds

    FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}
    // The real clock and a real sleep.
    static FramePacer Real();

    // Call once a frame, after it is shown; returns once the frame's time
    // (in seconds) is over.
    void EndFrame(double frameSeconds);
    // The clock the pacer keeps to, in seconds; free play measures its
    // frames on it too.
    double Clock() const { return now_(); }

    // A frame's time at the game's target; 0 or below means it sets none.
    static double FrameSeconds(int targetFrameRate) {
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
    }

private:
    Now now_;
    Sleep sleep_;
    double deadline_ = -1;
};

}  // namespace rm
