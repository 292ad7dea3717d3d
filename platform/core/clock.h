#pragma once
// Game time: real frame time capped and scaled, plus the fixed-step accumulator.
#include <cstdint>

namespace rm {

class GameClock {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // Starts a frame of realDt seconds; returns the game time this frame adds.
    float BeginFrame(float realDt);

    // How many fixed steps this frame runs; consumes them from the accumulator.
    int TakeFixedSteps();

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedStep() const { return fixedStep_; }
    void SetFixedStep(float s) { if (s > 0) fixedStep_ = s; }

    float deltaTime() const { return deltaTime_; }               // scaled, this frame
    float unscaledDeltaTime() const { return unscaledDelta_; }   // capped real time
    double time() const { return time_; }                        // scaled game time since start
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frame_; }
    // During fixed steps, game time as of the step being run.
    double fixedTime() const { return fixedTime_; }
    void AdvanceFixedTime() { fixedTime_ += fixedStep_; }

private:
    float timeScale_ = 1.0f;
    float fixedStep_ = 0.02f;
    float deltaTime_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace rm
