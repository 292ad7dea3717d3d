#pragma once
// A zone that plays the level's cut-scene when the player's vehicle rides
// into it: the vehicle stops there, the mission moves on to the zone's stage
// and the gameplay controller's ShowAnimation runs, whose timer decides what
// follows (the next vehicle, the next sub-stage or the level-complete dialog).
// Each zone plays once per level run, and only while the run is open; its
// glow shows only while it would play, so a shut zone does not call the
// player over.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class CutSceneZone : public Behaviour {
public:
    int stage = 0;  // the mission stage (GameManager.a) reaching the zone opens; 0 leaves it as it is
    int count = 0;  // the sub-stage (GameManager.count) the zone waits for; 0 any
    ObjectRef glow;  // what marks the zone on the ground; may be empty
    bool used = false;

    void Start() override { used = false; }
    void Update() override;
    void OnTriggerEnter(const Contact& c) override;

    static void Describe(TypeInfo<CutSceneZone>& t) {
        t.field("stage", &CutSceneZone::stage)
            .field("count", &CutSceneZone::count)
            .field("glow", &CutSceneZone::glow)
            .field("used", &CutSceneZone::used);
    }

private:
    bool Open() const;
};

}  // namespace rm
