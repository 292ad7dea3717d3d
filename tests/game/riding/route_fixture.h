#pragma once
// Computer riders on the real motorbike: a flat road, route points laid out
// in code, the route published by an AIpts, and riders placed on it.
#include <cmath>
#include <string>
#include <vector>

#include "game/riding/ai_rider.h"
#include "game/riding/ai_route.h"
#include "tests/platform/vehicles/ride_fixture.h"

namespace rm::test {

// The yaw that faces from a to b, in 0..360.
inline float YawFacing(const Vec3& a, const Vec3& b) {
    const float y = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
    return y < 0 ? y + 360.0f : y;
}

class RouteWorld : public RideWorld {
public:
    RouteWorld() { AIpts::ResetShared(); }
    ~RouteWorld() { AIpts::ResetShared(); }

    SceneObject& Point(const Vec3& at, float yaw, const std::string& tag = "Untagged") {
        SceneObject& p = w.make("Point" + std::to_string(points.size()));
        p.transform().SetPosition(at);
        p.transform().SetEulerAngles({0, yaw, 0});
        p.SetTag(tag);
        points.push_back(p.ref());
        return p;
    }
    // A closed polygon of n corners on a circle, ridden clockwise from above;
    // each point faces the next. Corners turn right, so the tag says so.
    void Ring(int n, float radius) {
        std::vector<Vec3> at;
        for (int k = 0; k < n; ++k) {
            const float a = glm::radians(360.0f * static_cast<float>(k) / static_cast<float>(n));
            at.push_back({radius * std::sin(a), 0.5f, radius * std::cos(a)});
        }
        for (int k = 0; k < n; ++k) Point(at[k], YawFacing(at[k], at[(k + 1) % n]), "turn_right");
    }
    AIpts& Route(float reach, float recoverMin = 1.0f, float recoverMax = 2.0f) {
        SceneObject& o = w.make("Route");
        AIpts* r = o.AddComponent<AIpts>();
        r->distanceFindFromPoint = reach;
        r->time_to_recover_MIN = recoverMin;
        r->time_to_recover_MAX = recoverMax;
        r->AI_points_give = points;
        return *r;
    }
    template <class T>
    T& Rider(const std::string& name, const Vec3& at, float yaw) {
        SceneObject& o = Bike(name, at);
        o.transform().SetEulerAngles({0, yaw, 0});
        return *o.AddComponent<T>();
    }

    std::vector<ObjectRef> points;
};

}  // namespace rm::test
