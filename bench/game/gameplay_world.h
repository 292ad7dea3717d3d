#pragma once
// A level of the shipped gameplay scene, set going as a player would: the
// car chosen, GO! on the instructions panel, the start shot over, the car
// rolling. The clock is given long enough never to run out.
#include "platform/vehicles/car_controller.h"
#include "tests/support/test_world.h"

namespace rm::bench {

inline constexpr const char* kGameplayScene = "assets/scenes/GamePlay.json";

inline bool StartLevel(TestWorld& w, int level) {
    w.game().i_CurrentLevel = level;
    w.game().i_GameMode = 1;
    w.game().bus_Number = 3;
    if (!w.load(kGameplayScene)) return false;
    w.frame();
    w.call("GamePlay", "okbtn");
    w.seconds(5.5f);
    w.game().f_Munites = 500;
    if (SceneObject* v = w.find("Player"))
        if (auto* car = v->GetComponent<CarController>()) car->throttleInput = 0.5f;
    w.seconds(1.0f);
    return true;
}

}  // namespace rm::bench
