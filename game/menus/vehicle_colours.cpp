/*
 * Keeps one colour index per vehicle in the settings and paints bodies from it. SetColor stores
 * the index, repaints the player's vehicle and the matching ones on show, then has Mark move the
 * ring; a loader reads the same key when it starts. Picker and loader each hold their own Colors,
 * so only the index ties them together and both lists must keep the same order.
 */
#include "game/menus/vehicle_colours.h"

#include <charconv>
#include <cstdio>

#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/button.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace rm {
namespace {

// The whole text must be the number: "2" matches vehicle 2, while "2a", " 2" and an empty text
// match none.
bool SameVehicle(std::string_view carId, int vehicle) {
    int n = 0;
    const auto [end, ec] = std::from_chars(carId.data(), carId.data() + carId.size(), n);
    return ec == std::errc() && end == carId.data() + carId.size() && n == vehicle;
}

// A slot past the materials paints nothing, except slot 0, which falls back to the renderer's own
// colour.
void PaintSlot(SceneObject* body, std::size_t slot, const Color& c) {
    auto* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) return;
    if (slot < renderer->materials.size()) renderer->materials[slot].color = c;
    else if (slot == 0) renderer->SetColor(c);
}

}  // namespace

std::string CarColorKey(std::string_view vehicle) {
    return std::string(AppConstants::CAR_COLOR_PREFIX) + std::string(vehicle);
}

void ColorPicker::Start() { Mark(engine().settings().GetInt(AppConstants::CAR_ID, 0)); }

void ColorPicker::Update() {
    // The setting is read every frame, but the walk over vehicles and swatches runs only when the
    // number changes.
    const int vehicle = engine().settings().GetInt(AppConstants::CAR_ID, 0);
    if (vehicle != marked_) Mark(vehicle);
}

namespace {
constexpr const char* kNextColourKey = "colour";
}  // namespace

void ColorPicker::Mark(int vehicle) {
    // Recorded before the ring is checked; otherwise a picker without a marker would call Mark
    // again every frame.
    marked_ = vehicle;
    SceneObject* ring = marker.get();
    if (!ring) return;
    // The loader of the vehicle on show knows its colour, its default included.
    int colour = -1;
    for (const ObjectRef& v : vehicles) {
        const SceneObject* o = v.get();
        const auto* loader = o ? o->GetComponentInChildren<ColorLoader>() : nullptr;
        if (loader && SameVehicle(loader->CarID, vehicle)) colour = loader->StoredColour();
    }
    // No loader gave a colour, perhaps because the vehicle is not in the list, so the stored
    // number is used as it is. The swatch bounds are checked further down.
    if (colour < 0) {
        const std::string key = CarColorKey(std::to_string(vehicle));
        if (engine().settings().HasKey(key)) colour = engine().settings().GetInt(key, -1);
    }
    // The C key (a pad's left shoulder) presses the swatch after the one worn,
    // so the keyboard alone walks the vehicle through every colour.
    const std::size_t next = colour >= 0 ? static_cast<std::size_t>(colour) + 1 : 0;
    // The remainder wraps the key round: with 8 swatches and colour 7 worn, next is 8 and swatch 0
    // gets the key. With no colour known it is swatch 0 too. The others are cleared so that one
    // button at most answers, and an empty list never reaches the division.
    for (std::size_t i = 0; i < swatches.size(); ++i)
        if (SceneObject* o = swatches[i].get())
            if (auto* b = o->GetComponent<Button>()) b->key = i == next % swatches.size() ? kNextColourKey : "";
    const SceneObject* swatch = colour >= 0 && static_cast<std::size_t>(colour) < swatches.size()
                                    ? swatches[static_cast<std::size_t>(colour)].get()
                                    : nullptr;
    // With no known colour, or no swatch for it, the ring is hidden rather than left on the
    // previous one.
    ring->SetActive(swatch != nullptr);
    if (swatch) {
        // Local positions are copied, so ring and swatch need the same parent space; the ring
        // keeps its own z and with it its depth.
        const Vec3 at = swatch->transform().localPosition();
        ring->transform().SetLocalPosition(Vec3(at.x, at.y, ring->transform().localPosition().z));
    }
}

void ColorPicker::SetColor(int id) {
    // A button with an index past the list would store a colour no loader can
    // show and paint from outside the list: refuse it whole.
    if (id < 0 || static_cast<std::size_t>(id) >= Colors.size()) return;
    Settings& s = engine().settings();
    const int vehicle = s.GetInt(AppConstants::CAR_ID, 0);
    // Stored before Mark runs below, since Mark reads the colour back from the settings.
    s.SetInt(CarColorKey(std::to_string(vehicle)), id);
    const Color& c = Colors[static_cast<std::size_t>(id)];
    SceneObject* player = gameObject().scene().FindWithTag("Player");
    if (auto* loader = player ? player->GetComponentInChildren<ColorLoader>() : nullptr) {
        if (loader->Paint(c)) loader->painted = id;
    }
    for (const ObjectRef& v : vehicles) {
        const SceneObject* o = v.get();
        auto* loader = o ? o->GetComponentInChildren<ColorLoader>() : nullptr;
        // painted changes only when Paint found a body, so it does not report a colour that was
        // never applied.
        if (loader && SameVehicle(loader->CarID, vehicle) && loader->Paint(c)) loader->painted = id;
    }
    Mark(vehicle);
}

void ColorPicker::Describe(TypeInfo<ColorPicker>& t) {
    t.field("Colors", &ColorPicker::Colors)
        .field("vehicles", &ColorPicker::vehicles)
        .field("swatches", &ColorPicker::swatches)
        .field("marker", &ColorPicker::marker)
        .op("SetColor", &ColorPicker::SetColor);
}

int ColorLoader::StoredColour() const {
    const std::string key = CarColorKey(CarID);
    const std::optional<SettingValue> v = engine().settings().Get(key);
    // Default counts only when nothing is stored, and only if it lies inside Colors. A stored
    // value that is refused gives -1 instead of falling back to it.
    if (!v) return Default >= 0 && static_cast<std::size_t>(Default) < Colors.size() ? Default : -1;
    // Null when the stored value is not an int, which is then refused like an index out of range.
    const int* c = std::get_if<int>(&*v);
    if (c && *c >= 0 && *c < kStoredColours && static_cast<std::size_t>(*c) < Colors.size()) return *c;
    return -1;
}

void ColorLoader::Start() {
    // Where several loaders share one body, those of the other vehicles stop here and cannot paint
    // over the chosen one.
    if (ridden && !SameVehicle(CarID, GameManager::Instance().bus_Number)) return;
    const std::string key = CarColorKey(CarID);
    const std::optional<SettingValue> v = engine().settings().Get(key);
    const int c = StoredColour();
    // -1 alone may just mean nothing is stored; only a value that is present and refused gets
    // reported.
    if (v && c < 0) {
        // Damage or a colour from a longer list: the vehicle keeps its own paint.
        const std::string held = std::holds_alternative<int>(*v)     ? std::to_string(std::get<int>(*v))
                                 : std::holds_alternative<float>(*v) ? "a decimal number"
                                                                     : "text";
        std::fprintf(stderr, "colours: \"%s\" holds %s, not a colour from 0 to %zu; the vehicle keeps its own paint\n",
                     key.c_str(), held.c_str(), std::min<std::size_t>(kStoredColours, Colors.size()) - 1);
        engine().trace().Event("colour", {{"key", key}, {"refused", held}});
    }
    if (c >= 0 && Paint(Colors[static_cast<std::size_t>(c)])) painted = c;
}

bool ColorLoader::Paint(const Color& c) {
    SceneObject* body = mat.get();
    // Checked before anything is painted, so without a main body the parts keep their paint too.
    if (!body || !body->GetComponent<MeshRenderer>()) return false;
    // A negative slot is taken as 0, because the cast to an unsigned index would turn it into a
    // huge one.
    PaintSlot(body, static_cast<std::size_t>(slot < 0 ? 0 : slot), c);
    for (const ObjectRef& p : parts) PaintSlot(p.get(), 0, c);
    return true;
}

void ColorLoader::Describe(TypeInfo<ColorLoader>& t) {
    t.field("Colors", &ColorLoader::Colors)
        .field("mat", &ColorLoader::mat)
        .field("CarID", &ColorLoader::CarID)
        .field("parts", &ColorLoader::parts)
        .field("slot", &ColorLoader::slot)
        .field("Default", &ColorLoader::Default)
        .field("ridden", &ColorLoader::ridden)
        .field("painted", &ColorLoader::painted);
}

}  // namespace rm
