#pragma once
// Jet-ski stunt ramps. `slow_motion` slows the game to a fifth while the jet
// ski (tagged "JET") passes its volume; `jet_ski_stunt_1` runs the jump: the
// stunt camera on, the four tiles passable, the jet ski tilted up, "Dome"
// placed under it as it comes down, and everything back once it climbs out.
// Anything leaving either volume brings normal speed back shortly after.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class slow_motion : public Behaviour {
public:
    void OnTriggerEnter(const Contact& c) override;
    void OnTriggerExit(const Contact& c) override;
    void RESUME_TIME();

    static void Describe(TypeInfo<slow_motion>& t) { t.op("RESUME_TIME", &slow_motion::RESUME_TIME); }
};

class jet_ski_stunt_1 : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& c) override;
    void OnTriggerExit(const Contact& c) override;
    void ROTX();
    void RESUME_TIME();
    void cam_fo0();

    bool coming_down() const { return b_coll_on_; }
    bool climbing_out() const { return b_coll_on2_; }

    static void Describe(TypeInfo<jet_ski_stunt_1>& t);

private:
    void SetTilesPassable(bool passable);
    void SetStuntCamera(bool on);
    ObjectRef jetski_;
    bool b_coll_on_ = false;
    bool b_coll_on2_ = false;
};

}  // namespace rm
