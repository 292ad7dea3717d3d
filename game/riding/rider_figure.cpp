/*
 * Builds a rider out of box and sphere objects from one of two constant pose tables. Start picks
 * the table by the pose string, creates one child object to hold the figure, then adds one mesh
 * object for a single row and two for a paired row. Colours are read from the component's fields
 * while building, so a later change to a field does not by itself repaint a figure that already
 * stands. Describe lists the pose and the four adjustable colours by name.
 */
#include "game/riding/rider_figure.h"

#include <span>
#include <string_view>

#include "platform/scene/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// A role rather than a colour, so the tables stay constant while each rider brings its own
// colours. Start's colour lambda turns it into one.
enum class Paint { Jacket, Helmet, Trousers, Skin, Visor };

// One part, in the seat's frame (x right, y up, z forward), in units; a
// paired part is built on both sides, mirrored across x = 0.
struct Part {
    const char* name;
    const char* mesh;
    Vec3 position;
    Vec3 rotation;   // Euler degrees
    Vec3 scale;
    Paint paint;
    // True rows give the right-hand side only; Start derives the left from them, so x must be
    // positive here.
    bool paired;
};

// Crouched over the tank: hands on the bars ahead, feet on the pegs.
constexpr Part kBikePose[] = {
    {"Hips", "box", {0, 0.1f, -0.05f}, {0, 0, 0}, {0.34f, 0.2f, 0.26f}, Paint::Trousers, false},
    {"Torso", "box", {0, 0.36f, 0.08f}, {32, 0, 0}, {0.38f, 0.52f, 0.22f}, Paint::Jacket, false},
    {"Head", "sphere", {0, 0.72f, 0.34f}, {0, 0, 0}, {0.3f, 0.3f, 0.32f}, Paint::Helmet, false},
    {"Visor", "box", {0, 0.72f, 0.48f}, {0, 0, 0}, {0.22f, 0.1f, 0.06f}, Paint::Visor, false},
    {"UpperArm", "box", {0.22f, 0.53f, 0.31f}, {29, 0, 0}, {0.1f, 0.1f, 0.27f}, Paint::Jacket, true},
    {"Forearm", "box", {0.25f, 0.39f, 0.56f}, {33, 0, 0}, {0.09f, 0.09f, 0.33f}, Paint::Jacket, true},
    {"Hand", "box", {0.26f, 0.3f, 0.71f}, {0, 0, 0}, {0.09f, 0.08f, 0.09f}, Paint::Skin, true},
    {"Thigh", "box", {0.15f, 0.08f, 0.18f}, {-8, 0, 0}, {0.15f, 0.15f, 0.44f}, Paint::Trousers, true},
    {"Shin", "box", {0.17f, -0.12f, 0.3f}, {24, 0, 0}, {0.12f, 0.42f, 0.13f}, Paint::Trousers, true},
    {"Boot", "box", {0.17f, -0.32f, 0.24f}, {0, 0, 0}, {0.12f, 0.1f, 0.24f}, Paint::Helmet, true},
};

// Sitting up on the saddle: hands on the bars, feet down at the pedals.
constexpr Part kCyclePose[] = {
    {"Hips", "box", {0, 0.1f, -0.05f}, {0, 0, 0}, {0.34f, 0.2f, 0.26f}, Paint::Trousers, false},
    {"Torso", "box", {0, 0.42f, 0.02f}, {12, 0, 0}, {0.38f, 0.55f, 0.22f}, Paint::Jacket, false},
    {"Head", "sphere", {0, 0.86f, 0.1f}, {0, 0, 0}, {0.26f, 0.28f, 0.28f}, Paint::Skin, false},
    {"Cap", "sphere", {0, 0.95f, 0.1f}, {0, 0, 0}, {0.28f, 0.14f, 0.3f}, Paint::Helmet, false},
    {"UpperArm", "box", {0.22f, 0.52f, 0.15f}, {55, 0, 0}, {0.1f, 0.1f, 0.3f}, Paint::Jacket, true},
    {"Forearm", "box", {0.24f, 0.4f, 0.37f}, {20, 0, 0}, {0.09f, 0.09f, 0.26f}, Paint::Jacket, true},
    {"Hand", "box", {0.25f, 0.36f, 0.5f}, {0, 0, 0}, {0.09f, 0.08f, 0.09f}, Paint::Skin, true},
    {"Thigh", "box", {0.13f, -0.035f, 0.15f}, {30, 0, 0}, {0.15f, 0.15f, 0.38f}, Paint::Trousers, true},
    {"Shin", "box", {0.13f, -0.335f, 0.26f}, {10, 0, 0}, {0.12f, 0.44f, 0.13f}, Paint::Trousers, true},
    {"Shoe", "box", {0.13f, -0.58f, 0.29f}, {0, 0, 0}, {0.11f, 0.08f, 0.2f}, Paint::Trousers, true},
};

// Only the exact text "cycle" selects the cycle pose; an empty, misspelt or differently cased
// string falls back to the bike. The span views a constant table, so it stays valid after the
// call.
std::span<const Part> PoseParts(std::string_view pose) {
    if (pose == "cycle") return kCyclePose;
    return kBikePose;
}

// Used both to create the figure and to find it again, which is how Start knows not to build a
// second one.
constexpr const char* kFigureName = "Rider";
constexpr Color kVisor{0.1f, 0.12f, 0.16f, 1};

}  // namespace

void RiderFigure::Start() {
    if (transform().Find(kFigureName)) return;   // already built (a copy of a built rider)
    Scene& scene = gameObject().scene();
    // The holder hangs under this object and the parts under the holder, so the whole figure
    // follows this object's transform.
    SceneObject& figure = scene.CreateObject(kFigureName, &gameObject());
    const auto colour = [&](Paint p) {
        switch (p) {
            case Paint::Jacket: return jacket;
            case Paint::Helmet: return helmet;
            case Paint::Trousers: return trousers;
            case Paint::Skin: return skin;
            case Paint::Visor: return kVisor;
        }
        // Reached only by a value outside the enum; it gives the lambda a result on that path too.
        return jacket;
    };
    for (const Part& part : PoseParts(pose)) {
        for (int side = 0; side < (part.paired ? 2 : 1); ++side) {
            // Side 0 is the right, as x points right: the bike pose's Hand at x 0.26 becomes
            // RightHand at 0.26 and LeftHand at -0.26.
            const float mirror = side == 0 ? 1.0f : -1.0f;
            std::string name = part.name;
            if (part.paired) name = (side == 0 ? "Right" : "Left") + name;
            SceneObject& o = scene.CreateObject(std::move(name), &figure);
            o.transform().SetLocalPosition({part.position.x * mirror, part.position.y, part.position.z});
            // A mirror across x = 0 keeps the turn about x and reverses those about y and z. An
            // arm pitched 29 degrees is therefore pitched 29 on both sides.
            o.transform().SetLocalEulerAngles({part.rotation.x, part.rotation.y * mirror, part.rotation.z * mirror});
            o.transform().SetLocalScale(part.scale);
            auto* mesh = o.AddComponent<MeshRenderer>();
            mesh->mesh = part.mesh;
            mesh->SetColor(colour(part.paint));
        }
    }
}

void RiderFigure::Describe(TypeInfo<RiderFigure>& t) {
    t.field("pose", &RiderFigure::pose)
        .field("jacket", &RiderFigure::jacket)
        .field("helmet", &RiderFigure::helmet)
        .field("trousers", &RiderFigure::trousers)
        .field("skin", &RiderFigure::skin);
}

}  // namespace rm
