#pragma once
// Computer motorbike riders. A rider rides its route on throttle alone: near
// its target point it slows, turns at full lock until it faces the way the
// reached point faces, snaps onto that heading and speeds up again in a short
// timed chain (straight, straight2, straight3). Power, top speed and cruising
// throttle are drawn from the engine's seeded random source; a rider that
// stops making progress is turned out of trouble. All checks count frames.
// A chain belongs to the turn that started it: once the rider has begun
// another turn, the old chain's steps still due do nothing, so they can
// neither end the new turn nor leave the rider at its turning throttle.
//
// bikeAI1 takes its turn direction from the reached point's tag and re-aims
// when stuck; bikeAIv2 turns toward the reached point's heading and always
// turns aside when stuck.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class MotorbikeController;

class AiRider : public Behaviour {
public:
    int index = 0;                      // the target route point
    float turnPoints_offset = 7.0f;     // copies of the route's values
    float time_to_recover_MIN = 0.0f;
    float time_to_recover_MAX = 0.0f;
    float distanceFindFromPoint = 25.0f;
    float distance = 0.0f;              // to the target at the last check
    int count = 0;                      // frames
    bool check_direction = false;       // in a turn
    Vec3 vold{0, 0, 0}, vnew{0, 0, 0};  // progress samples

    // Delayed steps, run by name.
    void init_values();
    void straight();
    void straight2();
    void straight3();

    // What tells the two variants apart in numbers.
    struct Tuning {
        float topSpeedMax;
        int progressEvery;     // frames
        float stuckBelow;      // units moved since the last sample
    };

protected:
    MotorbikeController* bike() const;
    // The start steps both share: first sample, route out, cruising throttle.
    void StartRiding();
    void init_power_speed(float topSpeedLow, float topSpeedHigh);
    // The point just reached: the one before the target, the last when the target is 0.
    SceneObject* Previous() const;
    SceneObject* Target() const;
    bool HasRoute() const;
    void WrapIndex();
    void Advance();
    // Measures `distance`; true when the target counts as reached.
    bool ReachedTarget();
    // The heading difference to the reached point, into (-180, 180], so
    // headings either side of north are a few degrees apart, not nearly 360.
    float HeadingGap(const SceneObject& previous) const;
    // A new turn: every chain step still due belongs to the last one.
    void BeginTurn();
    // Whether the current turn has aligned (its chain is running).
    bool alignedThisTurn() const { return aligned_; }
    // Snaps onto the reached point's heading once aligned, and starts the chain.
    void Aligning(float window);
    void SnapToPrevious();
    void SetThrottle(float v);
    void SetSteering(float v);
    float RandomThrottle();
    // Whether this frame's progress sample found the rider stuck.
    bool ProgressStuck(const Tuning& t);
    void Turn(float yawDegrees);

    // Where the turn ends, in each variant.
    virtual void OnAligned() {}
    virtual void OnStraight() {}
    virtual void OnStraight3() {}

    template <class T>
    static void DescribeShared(TypeInfo<T>& t) {
        t.field("index", static_cast<int T::*>(&AiRider::index))
            .field("turnPoints_offset", static_cast<float T::*>(&AiRider::turnPoints_offset))
            .field("time_to_recover_MIN", static_cast<float T::*>(&AiRider::time_to_recover_MIN))
            .field("time_to_recover_MAX", static_cast<float T::*>(&AiRider::time_to_recover_MAX))
            .field("distanceFindFromPoint", static_cast<float T::*>(&AiRider::distanceFindFromPoint))
            .field("distance", static_cast<float T::*>(&AiRider::distance))
            .field("count", static_cast<int T::*>(&AiRider::count))
            .field("check_direction", static_cast<bool T::*>(&AiRider::check_direction))
            .field("vold", static_cast<Vec3 T::*>(&AiRider::vold))
            .field("vnew", static_cast<Vec3 T::*>(&AiRider::vnew))
            .op("init_values", static_cast<void (T::*)()>(&AiRider::init_values))
            .op("straight", static_cast<void (T::*)()>(&AiRider::straight))
            .op("straight2", static_cast<void (T::*)()>(&AiRider::straight2))
            .op("straight3", static_cast<void (T::*)()>(&AiRider::straight3));
    }

private:
    // Within the window, or the gap changed sign since the last check against
    // the same point: a rider turning faster than the window per check would
    // step over it. A gap measured against the point before says nothing.
    bool Aligned(float gap, float window);

    enum Step { kStraight, kStraight2, kStraight3, kSteps };
    void Schedule(Step s, const char* op, float seconds);
    // Whether the step running now was scheduled in an earlier turn. Steps of
    // one kind share one delay, so they come due in the order they were set.
    bool Stale(Step s);

    float lastGap_ = 0.0f;
    int gapIndex_ = -1;   // the target while lastGap_ was measured; -1 none this turn
    bool aligned_ = false;
    int pending_[kSteps] = {};
    int stale_[kSteps] = {};
};

class bikeAI1 : public AiRider {
public:
    int flag_vold = 0;   // stuck detections acted on

    void Start() override;
    void Update() override;
    bool getIndex();     // the target is the last route point
    void dont_change_my_rot();

    static void Describe(TypeInfo<bikeAI1>& t);

private:
    // Full lock the way the corner's tag says, while turning.
    void SteerRound(const SceneObject& corner);

protected:
    void OnAligned() override { check_direction = false; }
    void OnStraight() override { check_direction = false; }
};

class bikeAIv2 : public AiRider {
public:
    // The range its top speed is drawn from. A race sets its rivals' pace
    // here; the stock range is the widest a rider is drawn from.
    float topSpeedMin = 35.0f;
    float topSpeedMax = 55.0f;

    void Start() override;
    void Update() override;

    static void Describe(TypeInfo<bikeAIv2>& t);

protected:
    void OnStraight3() override { check_direction = false; }
};

}  // namespace rm
