#include "game/riding/pedalling_legs.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace rm {
namespace {

// The rider figure's seated leg, in the seat's frame (x right, y up, z
// forward): hip joint, bone lengths, and the ankle's height above the pedal.
constexpr float kHipX = 0.13f, kHipY = 0.06f, kHipZ = -0.015f;
constexpr float kThigh = 0.38f;
constexpr float kShin = 0.44f;
constexpr float kAnkleAbovePedal = 0.06f;

Transform* Part(Transform* figure, const char* name) { return figure ? figure->Find(name) : nullptr; }

}  // namespace

bool PedallingLegs::Found() {
    if (looked_) return true;
    // The figure builds its parts when it starts; until then there is nothing to pose.
    Transform* figure = transform().Find("Rider");
    if (!figure) return false;
    const char* names[2][3] = {{"RightThigh", "RightShin", "RightShoe"}, {"LeftThigh", "LeftShin", "LeftShoe"}};
    const ObjectRef pedals[2] = {rightPedal, leftPedal};
    for (int i = 0; i < 2; ++i) {
        Leg& leg = legs_[i];
        leg.pedal = pedals[i];
        Transform* t = Part(figure, names[i][0]);
        Transform* s = Part(figure, names[i][1]);
        Transform* f = Part(figure, names[i][2]);
        if (t) leg.thigh = t->gameObject().ref();
        if (s) leg.shin = s->gameObject().ref();
        if (f) leg.shoe = f->gameObject().ref();
    }
    looked_ = true;
    return true;
}

void PedallingLegs::Pose(const Leg& leg, float side, const Mat4& toSeat) const {
    SceneObject* pedal = leg.pedal.get();
    SceneObject* thigh = leg.thigh.get();
    SceneObject* shin = leg.shin.get();
    if (!pedal || !thigh || !shin) return;
    // Work in the seat's side plane: (z, y) of the seat's frame.
    const Vec3 p = toSeat * Vec4(pedal->transform().position(), 1.0f);
    const Vec2 hip(kHipZ, kHipY);
    const Vec2 ankle(p.z, p.y + kAnkleAbovePedal);
    Vec2 d = ankle - hip;
    const float reach = std::clamp(glm::length(d), std::abs(kThigh - kShin) + 1e-3f, kThigh + kShin - 1e-3f);
    d = glm::length(d) > 1e-5f ? glm::normalize(d) : Vec2(0, -1);
    const Vec2 foot = hip + d * reach;
    // Law of cosines for the hip's bend; the knee goes forward (+z).
    const float bend = std::acos(std::clamp((kThigh * kThigh + reach * reach - kShin * kShin) / (2 * kThigh * reach), -1.0f, 1.0f));
    Vec2 normal(-d.y, d.x);
    if (normal.x < 0) normal = -normal;
    const Vec2 knee = hip + (d * std::cos(bend) + normal * std::sin(bend)) * kThigh;

    // The thigh is a box along its local z, the shin along its local y.
    const Vec2 up = knee - hip;
    const Vec2 low = knee - foot;
    thigh->transform().SetLocalPosition({kHipX * side, (hip.y + knee.y) * 0.5f, (hip.x + knee.x) * 0.5f});
    thigh->transform().SetLocalEulerAngles({glm::degrees(std::atan2(-up.y, up.x)), 0, 0});
    shin->transform().SetLocalPosition({kHipX * side, (knee.y + foot.y) * 0.5f, (knee.x + foot.x) * 0.5f});
    shin->transform().SetLocalEulerAngles({glm::degrees(std::atan2(low.x, low.y)), 0, 0});
    if (SceneObject* shoe = leg.shoe.get()) shoe->transform().SetLocalPosition({kHipX * side, foot.y - 0.03f, foot.x + 0.04f});
}

void PedallingLegs::Update() {
    if (!Found()) return;
    const Mat4 toSeat = glm::inverse(transform().localToWorld());
    Pose(legs_[0], 1.0f, toSeat);
    Pose(legs_[1], -1.0f, toSeat);
}

void PedallingLegs::Describe(TypeInfo<PedallingLegs>& t) {
    t.field("rightPedal", &PedallingLegs::rightPedal).field("leftPedal", &PedallingLegs::leftPedal);
}

}  // namespace rm
