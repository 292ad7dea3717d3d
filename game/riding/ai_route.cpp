/*
 * Copies one route's authored points and values into statics, which Point reads by wrapped index.
 * A route publishes from its own Start, or earlier when PublishFor finds it in the waiting list
 * that OnAttached fills; published_ stops it publishing a second time. Each publish replaces the
 * whole shared set, so the last one wins.
 */
#include "game/riding/ai_route.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {

void AIpts::OnAttached() { waiting_.push_back(gameObject().ref()); }

void AIpts::Publish() {
    published_ = true;
    AI_points = AI_points_give;
    size = static_cast<int>(AI_points.size());
    static_turnPoints_offset = turnPoints_offset;
    static_time_to_recover_MIN = time_to_recover_MIN;
    static_time_to_recover_MAX = time_to_recover_MAX;
    staticDistanceFindFromPoint = distanceFindFromPoint;
}

void AIpts::Start() {
    if (!published_) Publish();
}

void AIpts::PublishFor(const Scene& scene) {
    // Gone objects drop out here, so the list holds only live routes.
    std::erase_if(waiting_, [](const ObjectRef& r) { return !r; });
    // The erase above is what lets r.get() be dereferenced here unchecked.
    for (const ObjectRef& r : waiting_) {
        SceneObject* o = r.get();
        if (&o->scene() != &scene || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* route = dynamic_cast<AIpts*>(c.get());
            if (route && route->enabled() && !route->started() && !route->published_) route->Publish();
        }
    }
}

SceneObject* AIpts::Point(int i) {
    if (size <= 0 || AI_points.empty()) return nullptr;
    // Both are public statics that can be set apart, so the smaller one bounds the index.
    const int n = std::min(size, static_cast<int>(AI_points.size()));
    // The second modulo brings negatives into range: with n = 4, i = -1 gives -1, then 3; i = 5
    // gives 1.
    const int k = ((i % n) + n) % n;
    return AI_points[static_cast<std::size_t>(k)].get();
}

void AIpts::ResetShared() {
    AI_points.clear();
    size = 0;
    static_turnPoints_offset = static_time_to_recover_MIN = static_time_to_recover_MAX = 0.0f;
    staticDistanceFindFromPoint = 0.0f;
}

void AIpts::Describe(TypeInfo<AIpts>& t) {
    t.field("turnPoints_offset", &AIpts::turnPoints_offset)
        .field("time_to_recover_MIN", &AIpts::time_to_recover_MIN)
        .field("time_to_recover_MAX", &AIpts::time_to_recover_MAX)
        .field("distanceFindFromPoint", &AIpts::distanceFindFromPoint)
        .field("AI_points_give", &AIpts::AI_points_give);
}

}  // namespace rm
