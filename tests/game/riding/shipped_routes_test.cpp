// The computer riders of the game's own gameplay scene, on the routes it
// ships: every level that puts riders on a route is ridden for three minutes
// of game time, over three seeds, with its own riders, bodies and water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/riding/ai_rider.h"
#include "game/riding/ai_route.h"
#include "game/riding/race_place.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

constexpr int kGameplayScene = 2;
constexpr float kRideSeconds = 180.0f;
constexpr int kLapsAtLeast = 4;
constexpr float kLongestTurn = 8.0f;

struct LevelRiders {
    TestWorld w;
    std::vector<AiRider*> riders;

    LevelRiders(int level, std::uint64_t seed) : w(TestWorld::Config{.seed = seed}) {
        AIpts::ResetShared();
        w.useScenes("assets/scenes");
        GameManager& g = w.game();
        g.i_CurrentLevel = level;
        g.i_GameMode = 1;
        g.bus_Number = 1;
        EXPECT_TRUE(w.engine().scenes().LoadNow(kGameplayScene));
        w.frame();
        if (SceneObject* ok = w.find("Hud/Brief/StoryBg/OkBtn"))
            if (Button* b = ok->GetComponent<Button>()) {
                b->Press();
                b->Release();
            }
        // A race puts its riders on the course at GO!; once they ride, it is
        // switched off so that no finish ends the run while they are watched.
        w.frame();
        for (const auto& o : w.scene().objects()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components()) {
                if (auto* a = dynamic_cast<AiRider*>(c.get())) riders.push_back(a);
                if (auto* race = dynamic_cast<RacePlace*>(c.get()); race && race->started) race->SetEnabled(false);
            }
        }
    }
    ~LevelRiders() { AIpts::ResetShared(); }
};

// The levels whose riders ride a route, found by starting each one.
std::vector<int> LevelsWithRiders() {
    std::vector<int> levels;
    for (int level = 1; level <= 12; ++level) {
        LevelRiders l(level, 1);
        if (!l.riders.empty()) levels.push_back(level);
    }
    return levels;
}

TEST(ShippedRoutes, EveryRiderLapsItsRouteFourTimesInThreeMinutesAndNoTurnDrags) {
    const std::vector<int> levels = LevelsWithRiders();
    ASSERT_FALSE(levels.empty()) << "no level of the gameplay scene puts riders on a route";
    for (const int level : levels) {
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            LevelRiders l(level, seed);
            struct Watch {
                int reached = 0, lastIndex = 0;
                float turnFor = 0, longestTurn = 0;
            };
            std::vector<Watch> watch(l.riders.size());
            for (std::size_t i = 0; i < l.riders.size(); ++i) watch[i].lastIndex = l.riders[i]->index;
            const float dt = l.w.frameTime();
            const int frames = static_cast<int>(kRideSeconds / dt + 0.5f);
            for (int f = 0; f < frames; ++f) {
                // A level clock that never runs out while the riders are watched.
                l.w.game().f_Munites = 500;
                l.w.frame();
                for (std::size_t i = 0; i < l.riders.size(); ++i) {
                    Watch& wt = watch[i];
                    const AiRider& a = *l.riders[i];
                    if (a.index != wt.lastIndex) {
                        ++wt.reached;
                        wt.lastIndex = a.index;
                    }
                    wt.turnFor = a.check_direction ? wt.turnFor + dt : 0.0f;
                    wt.longestTurn = std::max(wt.longestTurn, wt.turnFor);
                }
            }
            ASSERT_GT(AIpts::size, 0) << "level " << level;
            for (std::size_t i = 0; i < l.riders.size(); ++i) {
                const std::string who = "level " + std::to_string(level) + " seed " + std::to_string(seed) + " " +
                                        l.riders[i]->gameObject().name();
                const float laps = static_cast<float>(watch[i].reached) / static_cast<float>(AIpts::size);
                EXPECT_GE(laps, static_cast<float>(kLapsAtLeast)) << who;
                EXPECT_LE(watch[i].longestTurn, kLongestTurn) << who;
                std::printf("%s: %.2f laps, longest turn %.1f s\n", who.c_str(), laps, watch[i].longestTurn);
            }
        }
    }
}

}  // namespace
}  // namespace rm::test
