#include "app/frame_pacer.h"

#include <chrono>
#include <thread>

namespace rm {

FramePacer FramePacer::Real() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    return FramePacer([start] { return std::chrono::duration<double>(Clock::now() - start).count(); },
                      [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
}

void FramePacer::EndFrame(double frame) {
    const double now = now_();
    if (deadline_ < 0) {
        // The first frame: its start is the count's start.
        deadline_ = now;
        return;
    }
    deadline_ += frame;
    // More than a frame behind: start afresh rather than rush the next ones.
    if (now > deadline_ + frame) deadline_ = now;
    if (now < deadline_) sleep_(deadline_ - now);
}

}  // namespace rm
