#include "platform/core/clock.h"

#include <algorithm>

namespace rm {

float GameClock::BeginFrame(float realDt) {
    ++frame_;
    if (!(realDt > 0)) realDt = 0;  // also rejects NaN
    unscaledDelta_ = std::min(realDt, kMaxFrameTime);
    deltaTime_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    return deltaTime_;
}

int GameClock::TakeFixedSteps() {
    // A small slack keeps float drift from dropping a step that is due.
    const double slack = 1e-7;
    int steps = 0;
    while (accumulator_ + slack >= fixedStep_ && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= fixedStep_;
        ++steps;
    }
    // A slow frame must not snowball: what could not run this frame is dropped.
    if (steps == kMaxFixedStepsPerFrame && accumulator_ >= fixedStep_) accumulator_ = 0;
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

}  // namespace rm
