#pragma once
// Textures that scroll with game time since the game began, so every copy of
// a scroller stays in step wherever it was spawned, and a frozen game holds them.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// Scrolls the picture of its HUD image sideways.
class Parallax : public Behaviour {
public:
    float speed = 0.5f;
    float start = 0;
    Vec2 offset{0, 0};

    void Update() override;
    static void Describe(TypeInfo<Parallax>& t) {
        t.field("speed", &Parallax::speed).field("start", &Parallax::start).field("offset", &Parallax::offset);
    }
};

// Scrolls the texture of its renderer's first material backwards along v.
class repeattex : public Behaviour {
public:
    float scrollSpeed = 0;
    float offset = 0;   // the last offset
    ObjectRef rend;     // the object whose renderer scrolls: its own, taken when it starts

    void Start() override;
    void Update() override;
    static void Describe(TypeInfo<repeattex>& t) {
        t.field("scrollSpeed", &repeattex::scrollSpeed).field("offset", &repeattex::offset).field("rend", &repeattex::rend);
    }
};

}  // namespace rm
