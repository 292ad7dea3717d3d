// Ride controls held through the HUD let go on every way the HUD can lose a
// touch, for the motorbike's throttle and the ice-cream cycle's pedals and
// turns alike: nothing keeps driving under a finger the game stopped
// following, the finger still down does not take hold again, and a fresh
// press drives as before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/riding/ice_cream_cycle.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hud_input.h"
#include "platform/hud/hud_items.h"
#include "platform/scene/camera.h"
#include "tests/game/riding/ride_controls_fixture.h"

namespace rm::test {
namespace {

int FramesFor(const TestWorld& w, float s) { return static_cast<int>(s / w.frameTime() + 0.5f); }

// The bike's five controls and the cycle's three buttons on one touch HUD.
class HeldControls : public RideControls {
public:
    HeldControls() {
        hud = w.find("RideControls");
        hud->AddComponent<Canvas>();
        SceneObject& cam = w.make("HudCamera", hud);
        cam.transform().SetLocalPosition({0, 0, -10});
        auto* c = cam.AddComponent<Camera>();
        c->orthographic = true;
        c->depth = 1;
        Place(*w.find("Forward"), {6, -3});

        rig = &w.make("CycleRig");
        cycle = &w.make("ice cram cycle", rig);
        rig->AddComponent<CapsuleManController1>();
        CycleButton("Pedal", {-6, -3}, "movedown", "moveup");
        CycleButton("TurnLeft", {-6, 0}, "leftdown", "leftup");
        CycleButton("TurnRight", {-6, 3}, "rightdown", "rightup");
    }

    void Place(SceneObject& o, Vec2 at) {
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<Image>()->size = {2, 1};
    }
    void CycleButton(const char* name, Vec2 at, const char* down, const char* up) {
        SceneObject& o = w.make(name, hud);
        Place(o, at);
        auto* b = o.AddComponent<Button>();
        b->target = rig->ref();
        b->onPress = down;
        b->onRelease = up;
    }

    HudInput input;
    SceneObject* hud = nullptr;
    SceneObject* rig = nullptr;
    SceneObject* cycle = nullptr;
};

struct Control {
    const char* what;
    const char* button;
    Vec2 at;                 // where the finger goes down
    const char* controller;  // the object whose ride behaviour the button drives
    // How much the control drives over the next quarter second: the throttle
    // written at its end, or how far the cycle rolled or turned meanwhile.
    std::function<float(HeldControls&)> drive;
};

float Yaw(const SceneObject& o) {
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(HeldControls, EveryWayATouchIsDroppedLetsTheControlGo) {
    const int quarter = static_cast<int>(0.25f / TestWorld::Config{}.frameTime + 0.5f);
    const Control controls[] = {
        {"bike throttle", "Forward", {6, -3}, "Forward",
         [&](HeldControls& r) {
             r.w.frame(quarter);
             return r.ride().forwardThrottle;
         }},
        {"cycle pedals", "Pedal", {-6, -3}, "CycleRig",
         [&](HeldControls& r) {
             const Vec3 before = r.cycle->transform().position();
             r.w.frame(quarter);
             return glm::length(r.cycle->transform().position() - before);
         }},
        {"cycle left turn", "TurnLeft", {-6, 0}, "CycleRig",
         [&](HeldControls& r) {
             const float before = Yaw(*r.rig);
             r.w.frame(quarter);
             return std::fabs(Yaw(*r.rig) - before);
         }},
        {"cycle right turn", "TurnRight", {-6, 3}, "CycleRig",
         [&](HeldControls& r) {
             const float before = Yaw(*r.rig);
             r.w.frame(quarter);
             return std::fabs(Yaw(*r.rig) - before);
         }},
    };

    using Step = std::function<void(HeldControls&, const Control&)>;
    struct Drop {
        const char* what;
        Step take, giveBack;
    };
    auto object = [](HeldControls& r, const char* name) { return r.w.find(name); };
    const Step nothing = [](HeldControls&, const Control&) {};
    const Drop drops[] = {
        {"button hidden",
         [&](HeldControls& r, const Control& c) { object(r, c.button)->transform().SetLocalScale(Vec3(0)); },
         [&](HeldControls& r, const Control& c) { object(r, c.button)->transform().SetLocalScale(Vec3(1)); }},
        {"button disabled",
         [&](HeldControls& r, const Control& c) { object(r, c.button)->GetComponent<Button>()->SetEnabled(false); },
         [&](HeldControls& r, const Control& c) { object(r, c.button)->GetComponent<Button>()->SetEnabled(true); }},
        {"button switched off", [&](HeldControls& r, const Control& c) { object(r, c.button)->SetActive(false); },
         [&](HeldControls& r, const Control& c) { object(r, c.button)->SetActive(true); }},
        {"the HUD's canvas switched off",
         [](HeldControls& r, const Control&) { r.hud->GetComponent<Canvas>()->SetEnabled(false); },
         [](HeldControls& r, const Control&) { r.hud->GetComponent<Canvas>()->SetEnabled(true); }},
        // Between two frames: the HUD drops the hidden button, and it shows
        // again before the control next looks.
        {"hidden and shown again as the HUD drops it",
         [&](HeldControls& r, const Control& c) {
             object(r, c.button)->transform().SetLocalScale(Vec3(0));
             r.input.DropHidden();
             object(r, c.button)->transform().SetLocalScale(Vec3(1));
         },
         nothing},
        {"the window lost focus",
         [](HeldControls& r, const Control&) {
             r.input.ReleaseAll();
             r.w.engine().LoseFocus();
         },
         nothing},
        {"focus lost with the touch still held", [](HeldControls& r, const Control&) { r.w.engine().LoseFocus(); },
         nothing},
        {"the ride controls switched off and on",
         [&](HeldControls& r, const Control& c) {
             object(r, c.controller)->SetActive(false);
             r.w.frame();
             object(r, c.controller)->SetActive(true);
         },
         nothing},
    };

    for (const Control& c : controls) {
        for (const Drop& d : drops) {
            SCOPED_TRACE(std::string(c.what) + ", " + d.what);
            HeldControls r;
            r.w.frame();
            r.input.PointerDown(r.w.scene(), 1, c.at);
            ASSERT_GT(c.drive(r), 0.1f) << "held, the control drives";
            d.take(r, c);
            r.w.frame(quarter);
            EXPECT_FLOAT_EQ(c.drive(r), 0.0f) << "let go";
            d.giveBack(r, c);
            r.input.DropHidden();
            EXPECT_FLOAT_EQ(c.drive(r), 0.0f) << "the finger still down does not take hold again";
            r.input.PointerUp(r.w.scene(), 1, c.at);
            r.input.PointerDown(r.w.scene(), 2, c.at);
            EXPECT_GT(c.drive(r), 0.1f) << "a fresh press drives again";
        }
    }
}

// A press by a call (a script or the bot calling the operation) is no touch:
// it holds until its own release, whatever the HUD does.
TEST(HeldControls, APressByACallHoldsUntilItsRelease) {
    HeldControls r;
    r.w.frame();
    r.w.call("CycleRig", "movedown");
    r.input.ReleaseAll();
    r.input.DropHidden();
    const Vec3 before = r.cycle->transform().position();
    r.w.frame(FramesFor(r.w, 0.5f));
    EXPECT_NEAR(glm::length(r.cycle->transform().position() - before), 1.0f, 0.05f) << "two units a second";
    r.w.call("CycleRig", "moveup");
    const Vec3 stopped = r.cycle->transform().position();
    r.w.frame(5);
    EXPECT_EQ(r.cycle->transform().position(), stopped);
}

}  // namespace
}  // namespace rm::test
