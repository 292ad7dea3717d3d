#pragma once
// The ghost of the level's best run. Every run from GO! records the ridden
// body's pose a few times a second; a won run becomes the level's new ghost
// when the level's records call it a new best time (or when no ghost is
// stored), so the ghost always rides the run the board shows. When the player rides with the ghost on,
// a see-through copy of their vehicle rides the stored run beside them,
// with nothing to collide with: it has no collider and no body.
#include <cstdint>
#include <optional>
#include <string>

#include "game/riding/ghost_track.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class GameController;

class GhostRun : public Behaviour {
public:
    ObjectRef vehicle;          // the player's vehicle root, whose pose is recorded and whose body is copied
    float alpha = 0.4f;         // how solid the copy is drawn
    float sampleEvery = 0.1f;   // at most this long between two samples

    // For the runner and tests.
    bool playing = false;       // the copy is out, riding the stored run
    bool kept = false;          // this run became the level's ghost
    int steps = 0;              // fixed steps since GO!
    float bestSeconds = 0;      // the stored run's length; 0 with none
    int stamp = 0;              // the level's stamp as laid out now

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // The level's records say the run just won is its new best time.
    void NewBestRun(int level);

    const std::optional<GhostTrack>& best() const { return best_; }

    static void Describe(TypeInfo<GhostRun>& t);

private:
    bool Running();
    void Begin();
    void Finish(bool won);
    void Keep();
    void Record();
    SceneObject* Ridden() const;
    void BuildCopy();
    void CopyPart(const SceneObject& from, SceneObject& parent);

    ObjectRef controller_;
    std::string key_;
    std::uint32_t stamp_ = 0;
    std::optional<GhostTrack> best_;
    GhostTrack run_;
    bool idle_ = true;       // not a mission run: nothing to record or show
    bool begun_ = false;
    bool over_ = false;
    bool overflow_ = false;  // the run outgrew the longest recording
    bool waiting_ = false;   // won, waiting for the records' word on a new best
    int level_ = 0;
};

// Switches riding with the ghost on and off from the level brief, and says
// which it is on its label. A level with no run to ride yet shows no switch:
// turning on a ghost that never comes would only puzzle the player (the
// options panel still holds the switch).
class GhostToggle : public Behaviour {
public:
    ObjectRef label;  // a text mesh
    ObjectRef ghost;  // the level's GhostRun

    void Start() override;
    // Once every Start has run, so the ghost has read its recording.
    void Update() override;
    void Toggle();

    static void Describe(TypeInfo<GhostToggle>& t);

private:
    void Show();
    bool checked_ = false;
};

}  // namespace rm
