#pragma once
// How much of the screen's resolution the 3D view is drawn at, following the
// frame time: a slow stretch steps it down, a long fast stretch steps it back
// up, each step waiting for the frames to settle, so the picture never pumps
// from frame to frame. The HUD is always drawn at the screen's own size.
namespace rm {

class RenderScaleControl {
public:
    struct Limits {
        float start = 1.0f;
        float lowest = 1.0f;
        float highest = 1.0f;
    };
    // Frames slower than this on average cost the player the 30 a second.
    static constexpr float kSlowSeconds = 1.05f / 30.0f;
    // Faster than this, a step up (about 1.4 times the pixels) still stays under kSlowSeconds.
    static constexpr float kFastSeconds = 0.6f / 30.0f;
    static constexpr float kStep = 0.1f;
    static constexpr int kFramesBeforeDown = 30;
    static constexpr int kFramesBeforeUp = 120;
    // A frame this long is a load or a stall, not the drawing: it is not counted.
    static constexpr float kHitchSeconds = 0.25f;
    static constexpr float kSmoothing = 0.1f;

    RenderScaleControl() = default;
    explicit RenderScaleControl(Limits limits) { Reset(limits); }
    void Reset(Limits limits);
    // Once a frame, with how long the last frame took; returns the scale to draw this one at.
    float Update(float frameSeconds);
    float scale() const { return scale_; }
    float smoothedSeconds() const { return smoothed_; }
    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
    float scale_ = 1.0f;
    float smoothed_ = 0.0f;
    int slowFrames_ = 0;
    int fastFrames_ = 0;
};

}  // namespace rm
