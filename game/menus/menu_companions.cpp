/*
 * Button targets that load a scene by name or quit, and a behaviour that deactivates its own
 * object when the scene's name contains "Garage".
 */
#include "game/menus/menu_companions.h"

#include "game/levelrun/scene_steps.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

namespace rm {

void MainMenu1::LoadLevel(const std::string& name) {
    steps::SetActive(Loading, true);
    engine().SetTimeScale(1.0f);
    engine().scenes().LoadScene(std::string_view(name));
}

void MainMenu1::Exit() { engine().Quit(); }

void MainMenu1::Describe(TypeInfo<MainMenu1>& t) {
    // The cast selects the overload without arguments; the bare member name would be ambiguous
    // between the two.
    t.field("Loading", &MainMenu1::Loading)
        .field("sceneName", &MainMenu1::sceneName)
        .op("LoadLevel", static_cast<void (MainMenu1::*)()>(&MainMenu1::LoadLevel))
        .op("Exit", &MainMenu1::Exit);
}

void MenuCamera::Start() {
    if (gameObject().scene().name().find("Garage") != std::string::npos) gameObject().SetActive(false);
}

}  // namespace rm
