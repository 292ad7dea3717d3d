/*
 * Enters the riding components into the type registry the caller passes in, each under a string
 * equal to its class name.
 */
#include "game/register.h"
#include "game/riding/ai_rider.h"
#include "game/riding/ai_route.h"
#include "game/riding/camera_rigs.h"
#include "game/riding/chase_framing.h"
#include "game/riding/controls_layout.h"
#include "game/riding/ghost_run.h"
#include "game/riding/hull_trim.h"
#include "game/riding/ice_cream_cycle.h"
#include "game/riding/pedalling_legs.h"
#include "game/riding/pedals.h"
#include "game/riding/race_place.h"
#include "game/riding/ride_controls.h"
#include "game/riding/ride_tuning.h"
#include "game/riding/rider_figure.h"
#include "game/riding/stunt_ramps.h"

namespace rm {

// The compiler does not check the string against the class, so renaming a class leaves its
// registered name unchanged until the string is edited too. A new riding component needs both its
// header above and a line here. PressHolder has no entry because it is a plain member of a control
// and not a Behaviour.
void RegisterRidingTypes(TypeRegistry& r) {
    r.Register<Controller_bike_kuv>("Controller_bike_kuv");
    r.Register<CapsuleManController1>("CapsuleManController1");
    r.Register<bicycle_p_control>("bicycle_p_control");
    r.Register<LoopRotate_X>("LoopRotate_X");
    r.Register<pedal_straight>("pedal_straight");
    r.Register<AIpts>("AIpts");
    r.Register<bikeAI1>("bikeAI1");
    r.Register<bikeAIv2>("bikeAIv2");
    r.Register<RacePlace>("RacePlace");
    // This type and the next share one header, stunt_ramps.h.
    r.Register<slow_motion>("slow_motion");
    r.Register<jet_ski_stunt_1>("jet_ski_stunt_1");
    r.Register<cameractive>("cameractive");
    r.Register<camermovementt>("camermovementt");
    r.Register<RiderFigure>("RiderFigure");
    r.Register<RideCameraReach>("RideCameraReach");
    r.Register<ControlsLayout>("ControlsLayout");
    r.Register<RideTuning>("RideTuning");
    r.Register<ChaseFraming>("ChaseFraming");
    r.Register<HullTrim>("HullTrim");
    r.Register<PedallingLegs>("PedallingLegs");
    r.Register<GhostRun>("GhostRun");
    r.Register<GhostToggle>("GhostToggle");
}

}  // namespace rm
