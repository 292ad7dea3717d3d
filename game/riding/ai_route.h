#pragma once
// The route of a level's computer riders: its points in riding order and
// the values every rider copies (how near counts as reached, how often a
// stuck rider re-aims). The route is one set for the whole game and lives
// until another route publishes its own.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Scene;

class AIpts : public Behaviour {
public:
    float turnPoints_offset = 7.0f;
    float time_to_recover_MIN = 0.0f;
    float time_to_recover_MAX = 0.0f;
    float distanceFindFromPoint = 0.0f;
    std::vector<ObjectRef> AI_points_give;

    // The published route, shared by every rider.
    static inline std::vector<ObjectRef> AI_points;
    static inline int size = 0;
    static inline float static_turnPoints_offset = 0.0f;
    static inline float static_time_to_recover_MIN = 0.0f;
    static inline float static_time_to_recover_MAX = 0.0f;
    static inline float staticDistanceFindFromPoint = 0.0f;

    void OnAttached() override;
    void Start() override;

    // Riders call this as they start: every route of their scene that has
    // not published yet does so now, so no rider copies another level's
    // route or values that were never set.
    static void PublishFor(const Scene& scene);
    // Route point i, wrapped into the route; null when the route is empty
    // or the point is gone.
    static SceneObject* Point(int i);
    // Back to a fresh process: no route. The game never calls this.
    static void ResetShared();

    static void Describe(TypeInfo<AIpts>& t);

private:
    void Publish();
    bool published_ = false;
    static inline std::vector<ObjectRef> waiting_;   // routes on objects that have not started yet
};

}  // namespace rm
