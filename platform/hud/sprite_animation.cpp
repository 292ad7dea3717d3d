/*
 * Works out a flip-book's frame from game time instead of counting updates: Play stores the start
 * time, and frameAt turns the time since then into an index whenever asked. The playing flag stays
 * set when a one-shot runs out; isPlaying finds the end by comparing elapsed frames with the frame
 * count.
 */
#include "platform/hud/sprite_animation.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {

double SpriteAnimation::now() const { return gameObject().engine().clock().time(); }

void SpriteAnimation::Play() {
    playing_ = true;
    startTime_ = now();
    ++plays_;
}

void SpriteAnimation::Stop() { playing_ = false; }

bool SpriteAnimation::isPlaying() const {
    if (!playing_) return false;
    if (loop || frames.empty() || framesPerSecond <= 0) return true;
    return (now() - startTime_) * framesPerSecond < static_cast<double>(frames.size());
}

int SpriteAnimation::frameAt(double gameTime) const {
    if (!playing_ || frames.empty() || framesPerSecond <= 0) return 0;
    const double elapsed = std::max(0.0, gameTime - startTime_);
    // With 5 frames at 12 per second, 0.5 s gives n = 6: a loop shows frame 1, a one-shot frame 4.
    const auto n = static_cast<long long>(std::floor(elapsed * framesPerSecond));
    const auto count = static_cast<long long>(frames.size());
    if (loop) return static_cast<int>(n % count);
    return static_cast<int>(std::min(n, count - 1));   // a one-shot stays on its last frame
}

int SpriteAnimation::frame() const { return frameAt(now()); }

const std::string& SpriteAnimation::currentPicture() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    if (frames.empty()) return kNone;
    return frames[static_cast<std::size_t>(frame())];
}

}  // namespace rm
