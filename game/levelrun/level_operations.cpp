// The small operations a level's buttons, animation events and delayed calls
// use: vehicle paint, camera cuts, time-scale switches, free ride.
#include "game/levelrun/game_controller.h"
#include "game/levelrun/level_tables.h"
#include "game/levelrun/scene_steps.h"
#include "game/objectives/arrow_handler.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"

namespace rm {

// Acts in game mode 1 only. The bus number picks a row of kPaints, and the row names both the body
// and the paint: bus 3 switches on Playerz element 1 and colours material 8 of "Car_Body" blue. A
// number without a row leaves the bodies alone, but the pause button has been hidden by then.
void GameController::carControl() {
    GameManager& g = GameManager::Instance();
    if (g.i_GameMode != 1) return;
    if (SceneObject* b = Find("PauseBtn")) steps::Enable<MeshRenderer>(b, false);
    const auto* paint = level_tables::RowWhere(level_tables::kPaints, &level_tables::Paint::bus, g.bus_Number);
    if (!paint) return;
    SceneObject* body = steps::At(Playerz, static_cast<std::size_t>(paint->body));
    // The body goes on before its mesh is looked up, because a lookup by name finds active objects
    // only.
    steps::SetActive(body, true);
    if (SceneObject* mesh = Find(paint->mesh)) {
        if (auto* r = mesh->GetComponent<MeshRenderer>()) {
            const auto m = static_cast<std::size_t>(paint->material);
            if (m < r->materials.size()) r->materials[m].color = paint->color;
        }
    }
    steps::Enable<ArrowHandler>(body, true);
    steps::Enable<Camera>(uiCamera.get(), false);
}

void GameController::false1() { steps::SetKinematic(steps::At(planecontrol, 1), false); }

void GameController::timer() { steps::ScaleToZero(helpimage.get()); }

// Cuts to camer1 and brings the level-complete dialog 1.5 seconds later through waitg, which is
// called by its name as a string. camer11 does the same with car22 and camer3.
void GameController::camer() {
    steps::SetActive(control, false);
    steps::SetActive(car11, false);
    steps::SetActive(camer2, false);
    steps::SetActive(camer1, true);
    Invoke("waitg", 1.5f);
}

void GameController::camer11() {
    steps::SetActive(control, false);
    steps::SetActive(car22, false);
    steps::SetActive(camer2, false);
    steps::SetActive(camer3, true);
    Invoke("waitg", 1.5f);
}

// Asking twice is harmless: the first call sets win, and later ones then skip the dialog.
void GameController::waitg() { ShowLevelCompleteDialog(); }

void GameController::camercc() {
    // The group was switched off at set-up, so it is reached through the handle GetLevels stored,
    // not by name.
    steps::SetActive(GameManager::Instance().go_Level4, true);
    steps::SetActive(prisoner, false);
    if (SceneObject* v = position.get()) v->transform().SetLocalPosition(Vec3(325.1f, -61.8f, 936.3f));
    steps::SetActive(steps::At(arrow, 5), true);
    steps::SetKinematic(Find("HelicopterOH58(Clone)"), false);
}

// The mode is set before the load because the new scene's Start reads it: any mode but 1 skips
// OnStartLevel and hides the timer.
void GameController::FreeLevelUp() {
    GameManager::Instance().i_GameMode = 2;
    engine().scenes().LoadScene(2);
}

// Stops time, whatever the name suggests. The pause dialog's tween calls it by name on completion.
void GameController::EnableTimeScale() {
    engine().SetAudioPaused(true);
    engine().SetTimeScale(0.0f);
}

void GameController::DisableTimeScale() {
    engine().SetAudioPaused(false);
    engine().SetTimeScale(1.0f);
}

void GameController::hideControls() { StartRoutine(hideWheel()); }

Routine GameController::hideWheel() { co_await Wait(0.2f); }

Routine GameController::tweenDelay() { co_await Wait(3.0f); }

}  // namespace rm
