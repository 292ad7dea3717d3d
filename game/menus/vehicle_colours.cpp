/*
 * Keeps one colour index per vehicle in the settings, under a key built from the vehicle's number.
 * The picker writes the index and repaints the tagged player at once; the loader reads it back
 * when it starts.
 */
#include "game/menus/vehicle_colours.h"

#include "game/state/app_constants.h"
#include "platform/engine/engine.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace rm {

std::string CarColorKey(std::string_view vehicle) {
    return std::string(AppConstants::CAR_COLOR_PREFIX) + std::string(vehicle);
}

void ColorPicker::SetColor(int id) {
    // A button with an index past the list would store a colour no loader can
    // show and paint from outside the list: refuse it whole.
    if (id < 0 || static_cast<std::size_t>(id) >= Colors.size()) return;
    Settings& s = engine().settings();
    const int vehicle = s.GetInt(AppConstants::CAR_ID, 0);
    // The loader builds its key from CarID, so that text must equal this number's plain decimal
    // form: vehicle 2 needs "2", not "02".
    s.SetInt(CarColorKey(std::to_string(vehicle)), id);
    SceneObject* player = gameObject().scene().FindWithTag("Player");
    // The index is already stored by now, so the choice is kept even when no player or loader is
    // found to repaint.
    if (auto* loader = player ? player->GetComponentInChildren<ColorLoader>() : nullptr)
        loader->Paint(Colors[static_cast<std::size_t>(id)]);
}

void ColorPicker::Describe(TypeInfo<ColorPicker>& t) {
    t.field("Colors", &ColorPicker::Colors).op("SetColor", &ColorPicker::SetColor);
}

void ColorLoader::Start() {
    const int c = engine().settings().GetInt(CarColorKey(CarID), 0);
    // With nothing stored the index is 0 and the first colour is painted; an index outside either
    // limit leaves the body as it is.
    if (c < 0 || c >= kStoredColours || static_cast<std::size_t>(c) >= Colors.size()) return;
    Paint(Colors[static_cast<std::size_t>(c)]);
}

bool ColorLoader::Paint(const Color& c) {
    SceneObject* body = mat.get();
    auto* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return false;
    renderer->SetColor(c);
    return true;
}

void ColorLoader::Describe(TypeInfo<ColorLoader>& t) {
    t.field("Colors", &ColorLoader::Colors).field("mat", &ColorLoader::mat).field("CarID", &ColorLoader::CarID);
}

}  // namespace rm
