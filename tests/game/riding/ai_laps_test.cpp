#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/riding/route_fixture.h"

namespace rm::test {
namespace {

// Three riders of each kind, two minutes of game time on a closed route of
// eight points: every rider laps, and none stays stuck for long.
TEST(RiderLaps, ThreeOfEachKindLapAnEightPointRouteWithoutGettingStuck) {
    RouteWorld r;
    r.Ring(8, 60.0f);
    const Vec3 p0 = r.points[0]->transform().position();
    const Vec3 p7 = r.points[7]->transform().position();
    const float inbound = r.points[7]->transform().eulerAngles().y;
    std::vector<AiRider*> riders;
    for (int i = 0; i < 6; ++i) {
        // Lined up on the last leg, one behind the other, two abreast.
        const float back = 0.25f + 0.07f * static_cast<float>(i / 2);
        Vec3 at = glm::mix(p0, p7, back);
        at.x += (i % 2 == 0 ? -2.0f : 2.0f);
        const std::string name = "Rider" + std::to_string(i);
        riders.push_back(i < 3 ? static_cast<AiRider*>(&r.Rider<bikeAI1>(name, at, inbound))
                               : static_cast<AiRider*>(&r.Rider<bikeAIv2>(name, at, inbound)));
    }
    r.Route(12.0f);

    struct Watch {
        int reached = 0, lastIndex = 0;
        Vec3 anchor{0};
        float stillFor = 0, longestStill = 0;
    };
    std::vector<Watch> watch(riders.size());
    for (std::size_t i = 0; i < riders.size(); ++i) watch[i].anchor = riders[i]->transform().position();
    const float dt = r.w.frameTime();
    r.run(120.0f, [&] {
        for (std::size_t i = 0; i < riders.size(); ++i) {
            Watch& wt = watch[i];
            if (riders[i]->index != wt.lastIndex) {
                ++wt.reached;
                wt.lastIndex = riders[i]->index;
            }
            const Vec3 at = riders[i]->transform().position();
            if (glm::distance(at, wt.anchor) < 2.0f) {
                wt.stillFor += dt;
                wt.longestStill = std::max(wt.longestStill, wt.stillFor);
            } else {
                wt.anchor = at;
                wt.stillFor = 0;
            }
        }
    });
    for (std::size_t i = 0; i < riders.size(); ++i) {
        const std::string who = riders[i]->gameObject().name() + (i < 3 ? " (bikeAI1)" : " (bikeAIv2)");
        // Points 0 to 7 and point 0 again: one closed lap.
        EXPECT_GE(watch[i].reached, 9) << who;
        EXPECT_LE(watch[i].longestStill, 10.0f) << who;
        std::printf("%s: %d points (%.1f laps), longest still %.1f s\n", who.c_str(), watch[i].reached,
                    watch[i].reached / 8.0f, watch[i].longestStill);
    }
}

}  // namespace
}  // namespace rm::test
