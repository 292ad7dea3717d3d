#include "app/ride_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/vehicles/car_controller.h"

namespace rm {
namespace {

// What the rider does with the four controls this frame.
struct Hands {
    bool forward = false, back = false, left = false, right = false;
};

enum Control { kThrottle, kBack, kLeft, kRight, kControls };

// The motorbike and the car name their buttons differently; the car's live
// under its own canvas.
constexpr std::array<const char*, kControls> kBikeButtons = {"Forward", "Backward", "Left", "Right"};
constexpr std::array<const char*, kControls> kCarButtons = {"RideCanvas/CarPedals/Accelerate", "RideCanvas/CarPedals/Brake",
                                                           "RideCanvas/CarSteer/Left", "RideCanvas/CarSteer/Right"};

// Steering dead band and the turn that calls for easing off, in degrees.
constexpr float kStraightAhead = 4.0f;
constexpr float kSharpTurn = 40.0f;
// Slowest approach speed and the deceleration planned for, units per second (squared).
constexpr float kCrawl = 2.5f;
constexpr float kPlannedBraking = 7.0f;
constexpr float kSharpTurnSpeed = 4.5f;
// Standing this still for this long with the throttle held means something
// is in the way: back off, wheels turned the other way, and go again; a few
// tries and the ride gives up.
constexpr float kHeldUpSeconds = 1.0f;
constexpr float kHeldUpSpeed = 0.7f;
constexpr float kBackOffSeconds = 1.2f;
constexpr int kTries = 4;

bool CarRides(const SceneObject& vehicle) {
    const auto* car = vehicle.GetComponent<CarController>();
    return car && car->enabled();
}

// The vehicle's button for a control, if a player could touch it now.
Button* ControlButton(const Scene& scene, const SceneObject& vehicle, Control c) {
    const char* name = CarRides(vehicle) ? kCarButtons[c] : kBikeButtons[c];
    SceneObject* o = CarRides(vehicle) ? scene.Lookup(name) : scene.Find(name);
    if (!o || !o->activeInHierarchy()) return nullptr;
    Button* b = o->GetComponent<Button>();
    if (!b || !b->interactable()) return nullptr;
    // Hidden by scaling to nothing: the run took the controls away.
    const Vec3 s = o->transform().localToWorld()[0];
    return glm::length(s) > 1e-4f ? b : nullptr;
}

float GroundDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(b.x - a.x, b.z - a.z)); }

// A solid thing (a car to ram, a wall) is reached at its sides, not its
// middle; a zone or a marker at its position.
float GroundDistanceTo(const Vec3& from, const SceneObject& target) {
    const Transform& t = target.transform();
    const auto* box = target.GetComponent<BoxCollider>();
    if (!box || box->isTrigger()) return GroundDistance(from, t.position());
    const Vec3 scale = t.lossyScale();
    const Quat rot = t.rotation();
    const Vec3 centre = t.position() + rot * (box->center * scale);
    const Vec3 half = glm::abs(box->size * scale) * 0.5f;
    const Vec3 local = glm::inverse(rot) * (from - centre);
    const Vec3 nearest = centre + rot * glm::clamp(local, -half, half);
    return GroundDistance(from, nearest);
}

// Signed angle from the vehicle's heading to the target, degrees, positive to the right.
float TurnTo(const SceneObject& vehicle, const Vec3& target) {
    const Vec3 f = vehicle.transform().forward();
    const Vec3 p = vehicle.transform().position();
    const float heading = std::atan2(f.x, f.z);
    const float want = std::atan2(target.x - p.x, target.z - p.z);
    float d = glm::degrees(want - heading);
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}

Hands Decide(const SceneObject& vehicle, const Vec3& target, float distance) {
    Hands h;
    const float turn = TurnTo(vehicle, target);
    const auto* rb = vehicle.GetComponent<RigidBody>();
    const float speed = rb ? glm::dot(rb->velocity(), vehicle.transform().forward()) : 0.0f;
    h.right = turn > kStraightAhead;
    h.left = turn < -kStraightAhead;
    // Arrive slowly enough to stop in reach; take sharp turns slowly.
    float wanted = kCrawl + std::sqrt(2.0f * kPlannedBraking * std::max(distance - kDriveReach, 0.0f));
    if (std::fabs(turn) > kSharpTurn) wanted = std::min(wanted, kSharpTurnSpeed);
    if (speed < wanted) h.forward = true;
    else if (speed > wanted + 2.0f) h.back = true;
    return h;
}

class Grip {
public:
    // Holds exactly the controls asked for, pressing and letting go only on change.
    void Apply(const Scene& scene, const SceneObject& vehicle, const Hands& h) {
        const bool want[kControls] = {h.forward, h.back, h.left, h.right};
        for (int c = 0; c < kControls; ++c) {
            Button* b = ControlButton(scene, vehicle, static_cast<Control>(c));
            if (want[c] && b && !b->pressed()) b->Press();
            if (!want[c] && b && b->pressed()) b->Release();
        }
    }
    void LetGo(const Scene* scene) {
        if (!scene) return;
        if (const SceneObject* v = PlayerVehicle(*scene)) Apply(*scene, *v, Hands{});
    }
};

}  // namespace

SceneObject* PlayerVehicle(const Scene& scene) { return scene.FindWithTag("myCar"); }

float DistanceFromPlayer(const Scene& scene, const SceneObject& target) {
    const SceneObject* v = PlayerVehicle(scene);
    return v ? GroundDistanceTo(v->transform().position(), target) : -1.0f;
}

std::string DescribeDrive(const std::string& path, const DriveReport& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " after %.2f s, %.1f units away", r.seconds, r.distance);
    std::string s = "drive " + path + (r.reached ? ": reached" : ": not reached") + buf;
    if (!r.stopped.empty()) s += " (" + r.stopped + ")";
    return s;
}

RideDriver::RideDriver(Engine& engine, std::string path, float seconds, float frameTime)
    : engine_(engine),
      path_(std::move(path)),
      frameTime_(frameTime),
      frames_(static_cast<long>(std::ceil(seconds / std::max(frameTime, 1e-4f) - 1e-4))),
      started_(engine.scene()) {}

bool RideDriver::Steer() {
    DriveReport& r = report_;
    if (frame_ > frames_ || !r.stopped.empty() || r.reached) return false;
    const Scene* scene = engine_.scene();
    if (!scene || scene != started_) {
        r.stopped = "the scene changed";
        return false;
    }
    const SceneObject* target = scene->Lookup(path_);
    const SceneObject* vehicle = PlayerVehicle(*scene);
    if (!target || !target->activeInHierarchy()) r.stopped = "the object is gone";
    else if (!vehicle) r.stopped = "there is no vehicle";
    else if (!ControlButton(*scene, *vehicle, kThrottle)) r.stopped = "the ride controls are hidden";
    if (!r.stopped.empty()) return false;
    r.distance = GroundDistanceTo(vehicle->transform().position(), *target);
    if (r.distance <= kDriveReach) {
        r.reached = true;
        return false;
    }
    if (frame_ == frames_) return false;
    Hands h = Decide(*vehicle, target->transform().position(), r.distance);
    const auto* rb = vehicle->GetComponent<RigidBody>();
    if (backingFor_ > 0) {
        backingFor_ -= frameTime_;
        h = Hands{false, true, h.right, h.left};
    } else if (h.forward && rb && rb->speed() < kHeldUpSpeed) {
        if ((stillFor_ += frameTime_) >= kHeldUpSeconds) {
            if (++tries_ >= kTries) {
                r.stopped = "held up";
                return false;
            }
            stillFor_ = 0;
            backingFor_ = kBackOffSeconds;
        }
    } else {
        stillFor_ = 0;
    }
    Grip().Apply(*scene, *vehicle, h);
    return true;
}

void RideDriver::Rode() {
    report_.seconds += frameTime_;
    ++frame_;
}

DriveReport RideDriver::Finish() {
    Grip().LetGo(engine_.scene());
    return report_;
}

DriveReport DriveToward(Engine& engine, const std::string& path, float seconds, float frameTime,
                        const std::function<void()>& frame) {
    RideDriver driver(engine, path, seconds, frameTime);
    while (driver.Steer()) {
        frame();
        driver.Rode();
    }
    return driver.Finish();
}

}  // namespace rm
