/*
 * Steers a resolution scale by smoothed frame times: Reset sets the range and forgets the history,
 * and Update moves one step after enough slow or fast frames in a row.
 */
#include "platform/render/render_scale.h"

#include <algorithm>

namespace rm {

void RenderScaleControl::Reset(Limits limits) {
    // Lowest is settled first because the others are held against it: lowest 0.8 with highest 0.5
    // gives 0.8 for both.
    limits.lowest = std::clamp(limits.lowest, 0.25f, 1.0f);
    limits.highest = std::clamp(limits.highest, limits.lowest, 1.0f);
    limits.start = std::clamp(limits.start, limits.lowest, limits.highest);
    limits_ = limits;
    scale_ = limits.start;
    smoothed_ = 0;
    slowFrames_ = fastFrames_ = 0;
}

float RenderScaleControl::Update(float frameSeconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(frameSeconds > 0) || frameSeconds >= kHitchSeconds) return scale_;
    smoothed_ = smoothed_ > 0 ? smoothed_ + (frameSeconds - smoothed_) * kSmoothing : frameSeconds;
    if (smoothed_ > kSlowSeconds) {
        ++slowFrames_;
        fastFrames_ = 0;
    } else if (smoothed_ < kFastSeconds) {
        ++fastFrames_;
        slowFrames_ = 0;
    } else {
        slowFrames_ = fastFrames_ = 0;
    }
    float next = scale_;
    if (slowFrames_ >= kFramesBeforeDown) next = std::max(limits_.lowest, scale_ - kStep);
    else if (fastFrames_ >= kFramesBeforeUp) next = std::min(limits_.highest, scale_ + kStep);
    // At a limit next equals scale_, yet the counters still start over.
    if (next != scale_ || slowFrames_ >= kFramesBeforeDown || fastFrames_ >= kFramesBeforeUp) {
        // The frames after a step are the new scale's own: judge them afresh.
        scale_ = next;
        slowFrames_ = fastFrames_ = 0;
        smoothed_ = 0;
    }
    return scale_;
}

}  // namespace rm
