/*
 * Runs the jet-ski jump from trigger contacts, delayed calls and a height check in Update.
 * Entering the stunt volume turns on the camera and sets the first flag; ROTX follows a moment
 * later to open the tiles and start the tilt. Update then waits for the jet ski to be below the
 * jump height, moves the dome, and waits for it to rise above that height before closing the
 * tiles. Delayed calls go by name, so the strings given to Invoke must match those registered in
 * Describe.
 */
#include "game/riding/stunt_ramps.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr const char* kJetTag = "JET";
constexpr float kSlowMotion = 0.2f;
constexpr float kResumeAfter = 0.35f;
constexpr float kJumpHeight = 30.0f;   // where the levels' ramps throw the jet ski
constexpr float kTilt = 43.0f;
constexpr float kTiltSeconds = 1.5f;
constexpr const char* kTiles[] = {"Tile1", "Tile2", "Tile3", "Tile4"};

}  // namespace

void slow_motion::OnTriggerEnter(const Contact& c) {
    if (c.other && c.other->CompareTag(kJetTag)) engine().SetTimeScale(kSlowMotion);
}

void slow_motion::OnTriggerExit(const Contact&) { Invoke("RESUME_TIME", kResumeAfter); }

void slow_motion::RESUME_TIME() { engine().SetTimeScale(1.0f); }

void jet_ski_stunt_1::Start() {
    // Without a "JETSKI" object the handle stays empty, and Update returns early.
    if (SceneObject* j = Find("JETSKI")) jetski_ = j->ref();
}

void jet_ski_stunt_1::SetStuntCamera(bool on) {
    SceneObject* rig = Find("0A");
    Transform* cam = rig ? rig->transform().Find("CameraX") : nullptr;
    if (cam) cam->gameObject().SetActive(on);
}

void jet_ski_stunt_1::OnTriggerEnter(const Contact& c) {
    if (!c.other || !c.other->CompareTag(kJetTag)) return;
    SetStuntCamera(true);
    b_coll_on_ = true;
    Invoke("ROTX", 0.003f);
}

void jet_ski_stunt_1::OnTriggerExit(const Contact&) { Invoke("RESUME_TIME", kResumeAfter); }

// A trigger collider reports contacts but does not block, so true lets the jet ski through and
// false makes the tiles solid. A missing tile, or one without a box collider, is skipped.
void jet_ski_stunt_1::SetTilesPassable(bool passable) {
    for (const char* name : kTiles) {
        SceneObject* tile = Find(name);
        if (auto* box = tile ? tile->GetComponent<BoxCollider>() : nullptr) box->SetTrigger(passable);
    }
}

void jet_ski_stunt_1::ROTX() {
    SetTilesPassable(true);
    if (SceneObject* j = jetski_.get()) {
        engine().tweens().RotateTo(*j, {{"x", kTilt}, {"time", kTiltSeconds}, {"easetype", "linear"},
                                        {"looptype", "none"}, {"islocal", true}});
    }
}

// Two steps, at most one a frame: first y below 30, then y above 30. Both tests are strict, so
// exactly 30 advances neither. At 29 the dome moves; at 31 on a later frame the tiles close.
void jet_ski_stunt_1::Update() {
    SceneObject* j = jetski_.get();
    if (!j) return;
    const Vec3 at = j->transform().position();
    if (b_coll_on_) {
        if (at.y < kJumpHeight) {
            b_coll_on_ = false;
            // Only x and z follow the jet ski; the dome keeps its own height.
            if (SceneObject* dome = Find("Dome")) dome->transform().SetPosition({at.x, dome->transform().position().y, at.z});
            b_coll_on2_ = true;
        }
    } else if (b_coll_on2_) {
        if (at.y > kJumpHeight) {
            b_coll_on2_ = false;
            SetTilesPassable(false);
            // The stunt camera stays on for one more second after the tiles close.
            Invoke("cam_fo0", 1.0f);
        }
    }
}

void jet_ski_stunt_1::RESUME_TIME() { engine().SetTimeScale(1.0f); }

void jet_ski_stunt_1::cam_fo0() { SetStuntCamera(false); }

void jet_ski_stunt_1::Describe(TypeInfo<jet_ski_stunt_1>& t) {
    t.field("jetski", &jet_ski_stunt_1::jetski_)
        .field("b_coll_on", &jet_ski_stunt_1::b_coll_on_)
        .field("b_coll_on2", &jet_ski_stunt_1::b_coll_on2_)
        .op("ROTX", &jet_ski_stunt_1::ROTX)
        .op("RESUME_TIME", &jet_ski_stunt_1::RESUME_TIME)
        .op("cam_fo0", &jet_ski_stunt_1::cam_fo0);
}

}  // namespace rm
