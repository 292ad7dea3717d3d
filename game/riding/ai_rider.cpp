#include "game/riding/ai_rider.h"

#include <algorithm>
#include <cmath>

#include "game/riding/ai_route.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {
namespace {

constexpr float kThrottleMin = 0.68f, kThrottleMax = 1.1f;
constexpr float kPowerMin = 25.0f, kPowerMax = 35.0f;
constexpr float kTopSpeedMin = 35.0f;
constexpr float kTurnThrottle = 0.1f;
constexpr float kAlignedThrottle = 0.8f;
constexpr float kStraightThrottle = 0.9f;
constexpr int kPointCheckEvery = 5;   // frames
// The first progress sample is taken this far along world z from the start.
constexpr Vec3 kFirstSampleOffset{0, 0, 10};

constexpr AiRider::Tuning kAI1{50.0f, 150, 1.0f};
constexpr float kAI1StuckTurn = 80.0f;
constexpr float kAI1AlignWindow = 0.5f;
constexpr float kAI1PastCorner = 150.0f;   // past a corner by more, either way round is about as long

constexpr AiRider::Tuning kAIv2{55.0f, 100, 0.5f};
constexpr float kAIv2StuckTurn = -90.0f;
constexpr float kAIv2AlignWindow = 5.0f;
constexpr float kAIv2StraightOn = 1.0f;   // no turn for a heading this close

// Into (-180, 180].
float WrapDegrees(float d) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 becomes -10, and -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// ---- shared ----

MotorbikeController* AiRider::bike() const { return gameObject().GetComponent<MotorbikeController>(); }

float AiRider::RandomThrottle() { return engine().random().Range(kThrottleMin, kThrottleMax); }

void AiRider::StartRiding() {
    // A rider still on its starting spot measures 10 units at the first sample, above either
    // variant's stuckBelow, so a slow start is not taken for being stuck.
    vold = transform().position() + kFirstSampleOffset;
    // The rider's own scene's route goes out before the rider copies anything.
    AIpts::PublishFor(gameObject().scene());
    const float throttle = RandomThrottle();
    if (MotorbikeController* b = bike()) b->forwardThrottle = throttle;
}

void AiRider::init_power_speed(float topSpeedLow, float topSpeedHigh) {
    const float power = engine().random().Range(kPowerMin, kPowerMax);
    const float top = engine().random().Range(topSpeedLow, std::max(topSpeedLow, topSpeedHigh));
    if (MotorbikeController* b = bike()) {
        b->enginePower = power;
        b->topSpeed = top;
    }
}

// bikeAI1 runs this 0.1 s after its start and rides on the field defaults until then; bikeAIv2
// runs it at once.
void AiRider::init_values() {
    turnPoints_offset = AIpts::static_turnPoints_offset;
    time_to_recover_MIN = AIpts::static_time_to_recover_MIN;
    time_to_recover_MAX = AIpts::static_time_to_recover_MAX;
    distanceFindFromPoint = AIpts::staticDistanceFindFromPoint;
}

SceneObject* AiRider::Target() const { return AIpts::Point(index); }
SceneObject* AiRider::Previous() const { return AIpts::Point(index - 1); }

bool AiRider::HasRoute() const { return Target() && Previous(); }

void AiRider::WrapIndex() {
    // A shorter route published since: the target wraps into it.
    if (AIpts::size > 0 && (index >= AIpts::size || index < 0)) index = ((index % AIpts::size) + AIpts::size) % AIpts::size;
}

void AiRider::Advance() { index = index + 1 >= AIpts::size ? 0 : index + 1; }

float AiRider::HeadingGap(const SceneObject& previous) const {
    return WrapDegrees(transform().eulerAngles().y - previous.transform().eulerAngles().y);
}

void AiRider::BeginTurn() {
    check_direction = true;
    aligned_ = false;
    gapIndex_ = -1;
    for (int s = 0; s < kSteps; ++s) stale_[s] = pending_[s];
}

bool AiRider::Aligned(float gap, float window) {
    // A jump across the back (179 to -179) is no crossing of the heading.
    const bool crossed = gapIndex_ == index && (gap > 0) != (lastGap_ > 0) && std::fabs(gap - lastGap_) < 180.0f;
    lastGap_ = gap;
    gapIndex_ = index;
    return (gap > -window && gap < window) || crossed;
}

void AiRider::Schedule(Step s, const char* op, float seconds) {
    ++pending_[s];
    Invoke(op, seconds);
}

bool AiRider::Stale(Step s) {
    // A step called by name with none scheduled is taken as meant now.
    if (pending_[s] > 0) --pending_[s];
    if (stale_[s] == 0) return false;
    --stale_[s];
    return true;
}

void AiRider::SetThrottle(float v) {
    if (MotorbikeController* b = bike()) b->forwardThrottle = v;
}

void AiRider::SetSteering(float v) {
    if (MotorbikeController* b = bike()) b->steering = v;
}

void AiRider::SnapToPrevious() {
    SetSteering(0.0f);
    // Sets pitch and roll to zero as well, unlike Turn, which changes yaw alone.
    if (SceneObject* p = Previous()) transform().SetEulerAngles({0, p->transform().eulerAngles().y, 0});
}

bool AiRider::ProgressStuck(const Tuning& t) {
    if (count % t.progressEvery != 0) return false;
    vnew = transform().position();
    // The sample moves on only after enough progress, so slow creeping adds up across checks until
    // it reaches stuckBelow.
    if (glm::distance(vold, vnew) >= t.stuckBelow) {
        vold = vnew;
        return false;
    }
    return true;   // measured from the same sample next time
}

bool AiRider::ReachedTarget() {
    const SceneObject* target = Target();
    if (!target) return false;
    distance = glm::distance(transform().position(), target->transform().position());
    return distance < distanceFindFromPoint;
}

void AiRider::Turn(float yawDegrees) {
    Vec3 e = transform().eulerAngles();
    e.y += yawDegrees;
    transform().SetEulerAngles(e);
}

void AiRider::Aligning(float window) {
    SceneObject* p = Previous();
    if (!p || !Aligned(HeadingGap(*p), window)) return;
    aligned_ = true;
    SnapToPrevious();
    OnAligned();
    SetThrottle(kAlignedThrottle);
    Schedule(kStraight, "straight", 0.3f);
}

void AiRider::straight() {
    if (Stale(kStraight)) return;
    SnapToPrevious();
    OnStraight();
    SetThrottle(kStraightThrottle);
    Schedule(kStraight2, "straight2", 0.3f);
}

void AiRider::straight2() {
    if (Stale(kStraight2)) return;
    SnapToPrevious();
    SetThrottle(RandomThrottle());
    Schedule(kStraight3, "straight3", 0.2f);
}

void AiRider::straight3() {
    if (Stale(kStraight3)) return;
    SnapToPrevious();
    OnStraight3();
}

// ---- bikeAI1 ----

void bikeAI1::Start() {
    StartRiding();
    Invoke("init_values", 0.1f);
    init_power_speed(kTopSpeedMin, kAI1.topSpeedMax);
}

bool bikeAI1::getIndex() { return AIpts::size == index + 1; }

void bikeAI1::Update() {
    WrapIndex();
    if (!HasRoute()) return;   // no route yet, or one from a scene that is gone: nothing to ride
    // A world held still (the brief before GO!, a result frozen on screen)
    // is no lack of progress: frames with no game time are not counted.
    if (deltaTime() <= 0.0f) return;
    ++count;
    if (ProgressStuck(kAI1)) {
        const MotorbikeController* b = bike();
        if (b && b->forwardThrottle != 0.0f) {
            ++flag_vold;
            if (flag_vold % 2 == 1) Turn(kAI1StuckTurn);
            else dont_change_my_rot();
        }
    }
    if (count % kPointCheckEvery == 0 && ReachedTarget()) {
        if (!check_direction) {
            BeginTurn();
            SetThrottle(kTurnThrottle);
        }
        Advance();
    }
    if (!check_direction) return;
    SteerRound(*Previous());
    Aligning(kAI1AlignWindow);
}

void bikeAI1::SteerRound(const SceneObject& corner) {
    float way = 0.0f;
    if (corner.CompareTag("turn_left")) way = -1.0f;
    else if (corner.CompareTag("turn_right")) way = 1.0f;
    else return;   // a straight-on or untagged point keeps the steering as it was
    // Steering right raises the heading, so the gap closes from below. A rider
    // already turned past the corner's heading (bumped, or re-aimed from off
    // the route) comes back the short way instead of going round the circle.
    const float gap = HeadingGap(corner) * way;
    SetSteering(gap > 0.0f && gap < kAI1PastCorner ? -way : way);
}

void bikeAI1::dont_change_my_rot() {
    Random& rnd = engine().random();
    const float ox = rnd.Range(-turnPoints_offset, turnPoints_offset);
    const float oz = rnd.Range(-turnPoints_offset, turnPoints_offset);
    // Mid-turn the rider is already coming round to its route; aimed at the
    // next point from the corner it would face past the corner's heading and
    // have to turn the whole circle again.
    const SceneObject* target = Target();
    if (target && !check_direction) {
        const Vec3 aim = target->transform().position() + Vec3(ox, 0, oz);
        transform().SetRotation(LookRotation(aim - transform().position(), kUp));
    }
    Invoke("dont_change_my_rot", rnd.Range(time_to_recover_MIN, time_to_recover_MAX));
}

void bikeAI1::Describe(TypeInfo<bikeAI1>& t) {
    DescribeShared(t);
    t.field("flag_vold", &bikeAI1::flag_vold)
        .op("getIndex", &bikeAI1::getIndex)
        .op("dont_change_my_rot", &bikeAI1::dont_change_my_rot);
}

// ---- bikeAIv2 ----

void bikeAIv2::Start() {
    StartRiding();
    init_values();
    init_power_speed(topSpeedMin, topSpeedMax);
}

void bikeAIv2::Update() {
    WrapIndex();
    if (!HasRoute()) return;   // no route yet, or one from a scene that is gone: nothing to ride
    if (deltaTime() <= 0.0f) return;   // a world held still, as for bikeAI1
    ++count;
    if (ProgressStuck(kAIv2)) Turn(kAIv2StuckTurn);
    if (count % kPointCheckEvery != 0) return;
    if (ReachedTarget()) {
        Advance();
        // Once aligned the rider is only speeding up again: a point reached
        // now is a turn of its own. One reached mid-turn turns the rider
        // toward the new point instead.
        if (!check_direction || alignedThisTurn()) {
            BeginTurn();
            SetThrottle(kTurnThrottle);
        }
    }
    if (!check_direction) return;
    if (!alignedThisTurn()) {
        // Toward the heading of the point just reached (the last one when the
        // target wrapped to 0), the short way, taken afresh at every check so
        // that a rider turned aside meanwhile does not go the long way round.
        const float gap = HeadingGap(*Previous());
        SetSteering(gap > -kAIv2StraightOn && gap < kAIv2StraightOn ? 0.0f : gap > 0 ? -1.0f : 1.0f);
    }
    Aligning(kAIv2AlignWindow);
}

void bikeAIv2::Describe(TypeInfo<bikeAIv2>& t) {
    DescribeShared(t);
    t.field("topSpeedMin", &bikeAIv2::topSpeedMin).field("topSpeedMax", &bikeAIv2::topSpeedMax);
}

}  // namespace rm
