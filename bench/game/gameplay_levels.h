#pragma once
// The twelve levels of the game's own gameplay scene, each started as the
// command line's --level N --vehicle V does, and brought to the point where
// the player rides: the brief dismissed, the start shots over, the throttle
// held.
#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "game/riding/race_place.h"
#include "game/state/game_manager.h"
#include "platform/hud/button.h"
#include "platform/hud/hud_input.h"
#include "tests/support/test_world.h"

namespace rm::bench {

inline constexpr int kGameplayScene = 2;

struct LevelStart {
    int level;
    int vehicle;   // the one its playthrough rides
};
inline constexpr std::array<LevelStart, 12> kGameplayLevels{{
    {1, 3}, {2, 1}, {3, 4}, {4, 1}, {5, 3}, {6, 2},
    {7, 3}, {8, 1}, {9, 3}, {10, 3}, {11, 4}, {12, 4},
}};
inline constexpr int kLevels = static_cast<int>(kGameplayLevels.size());

inline void ChooseLevel(TestWorld& w, const LevelStart& l) {
    w.useScenes("assets/scenes");
    GameManager& g = w.game();
    g.i_CurrentLevel = l.level;
    g.i_GameMode = 1;
    g.bus_Number = l.vehicle;
}

// Loads the scene and plays into the level; empty when all went as in the game.
inline std::string StartRiding(TestWorld& w, HudInput& hud) {
    if (!w.engine().scenes().LoadNow(kGameplayScene)) return "the gameplay scene does not load";
    w.frame();
    SceneObject* ok = w.find("Hud/Brief/StoryBg/OkBtn");
    Button* b = ok ? ok->GetComponent<Button>() : nullptr;
    if (!b) return "no Hud/Brief/StoryBg/OkBtn";
    b->Press();
    b->Release();
    w.seconds(6);
    // A clock that never runs out while measured, and a race that no rival
    // finishes: its places are still counted every frame.
    w.game().f_Munites = 500;
    for (const auto& o : w.scene().objects())
        if (auto* race = o->GetComponent<RacePlace>()) race->finishRadius = 0;
    if (hud.KeyDown(w.scene(), "up") == 0) return "nothing on screen takes the throttle";
    w.seconds(1);
    return {};
}

// The benchmark's level (its argument, 1 to 12) chosen and started as the
// game starts it; false, with the benchmark skipped and told why, when not.
inline bool StartBenchLevel(benchmark::State& state, TestWorld& w, HudInput& hud) {
    ChooseLevel(w, kGameplayLevels[static_cast<std::size_t>(state.range(0)) - 1]);
    if (const std::string problem = StartRiding(w, hud); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return false;
    }
    return true;
}

// What stopped play, or null while the level is still being played.
inline const char* WhatEnded(TestWorld& w) {
    const GameManager& g = w.game();
    if (g.gamewin) return "the level was won";
    if (g.gameover) return "game over";
    if (g.time || g.timeover) return "the time ran out";
    if (g.pause) return "the game paused";
    if (w.engine().timeScale() <= 0) return "the game clock stopped";
    return nullptr;
}

inline bool StillPlaying(TestWorld& w) { return WhatEnded(w) == nullptr; }

}  // namespace rm::bench
