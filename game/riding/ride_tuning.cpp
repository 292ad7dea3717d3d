/*
 * Copies one body's ride settings into the motorbike controller and picks the part that leans. The
 * bike holds its own copies of the numbers, so a later change to this tuning reaches it only when
 * ApplyTo runs again.
 */
#include "game/riding/ride_tuning.h"

#include "platform/scene/scene_object.h"
#include "platform/vehicles/motorbike_controller.h"

namespace rm {

// Writes every number, defaults included, so none from a body applied earlier stays behind.
void RideTuning::ApplyTo(MotorbikeController& bike) const {
    bike.enginePower = enginePower;
    bike.topSpeed = topSpeed;
    bike.boostFactor = boostFactor;
    bike.turnRadiusSlow = turnRadiusSlow;
    bike.turnRadiusFast = turnRadiusFast;
    bike.maxLean = maxLean;
    bike.wheelBase = wheelBase;
    bike.rideHeight = rideHeight;
    bike.grip = grip;
    bike.floatOnWater = floatOnWater;
    bike.waterHeight = waterHeight;
    // An assigned visual wins over the child lookup. With neither, the bike keeps the visual it
    // already had.
    if (visual) {
        bike.visual = visual;
    } else if (Transform* v = transform().Find("visual")) {
        bike.visual = v->gameObject().ref();
    }
}

void RideTuning::Describe(TypeInfo<RideTuning>& t) {
    t.field("enginePower", &RideTuning::enginePower)
        .field("topSpeed", &RideTuning::topSpeed)
        .field("boostFactor", &RideTuning::boostFactor)
        .field("turnRadiusSlow", &RideTuning::turnRadiusSlow)
        .field("turnRadiusFast", &RideTuning::turnRadiusFast)
        .field("maxLean", &RideTuning::maxLean)
        .field("wheelBase", &RideTuning::wheelBase)
        .field("rideHeight", &RideTuning::rideHeight)
        .field("grip", &RideTuning::grip)
        .field("floatOnWater", &RideTuning::floatOnWater)
        .field("waterHeight", &RideTuning::waterHeight)
        .field("visual", &RideTuning::visual);
}

}  // namespace rm
