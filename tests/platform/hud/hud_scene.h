#pragma once
// A small HUD for tests: a canvas with an orthographic camera looking along
// +z from z = -10, and helpers to put buttons on it that ping a probe.
#include <string>

#include "platform/hud/hud_items.h"
#include "platform/scene/camera.h"
#include "tests/support/probe.h"
#include "tests/support/test_world.h"

namespace rm::test {

struct HudScene {
    TestWorld w;
    SceneObject* canvas = nullptr;
    SceneObject* camera = nullptr;
    Probe* probe = nullptr;

    HudScene() {
        Probe::RegisterOnce();
        SceneObject& target = w.make("Target");
        probe = target.AddComponent<Probe>();
        canvas = &w.make("HUD");
        canvas->AddComponent<Canvas>();
        camera = &w.make("HudCamera", canvas);
        camera->transform().SetLocalPosition({0, 0, -10});
        auto* cam = camera->AddComponent<Camera>();
        cam->orthographic = true;
        cam->depth = 1;
    }

    // A button of `size` at HUD position (x, y, z) that pings the probe on click.
    Button& button(const std::string& name, Vec3 at, Vec2 size = {2, 1}, SceneObject* parent = nullptr) {
        SceneObject& o = w.make(name, parent ? parent : canvas);
        o.transform().SetLocalPosition(at);
        o.AddComponent<Image>()->size = size;
        auto* b = o.AddComponent<Button>();
        b->target = probe->gameObject().ref();
        b->onClick = "ping";
        return *b;
    }
};

}  // namespace rm::test
