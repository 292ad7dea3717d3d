#pragma once
// The player's car and truck: the same ride model as the bike on four wheels,
// driven by its own on-screen controls. It reads the HUD buttons "Accelerate",
// "Brake", "Left" and "Right" under the canvas object "RideCanvas" (found by
// name, anywhere below it) and adds what its input fields ask, so a test or a
// computer driver can drive it without touching the HUD.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class RigidBody;

class CarController : public Behaviour {
public:
    static constexpr float kSpeedReadingPerUnit = 2.7f;

    // Inputs besides the buttons.
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1: brakes while rolling forward, then backs up
    float steerInput = 0.0f;     // -1 left .. 1 right

    // Settings.
    float enginePower = 30.0f;   // 0.3 units/s² of pull per unit
    float topSpeed = 60.0f;      // as a speed reading (units per second × 2.7)
    float reverseSpeed = 15.0f;
    float brakeDeceleration = 16.0f;
    float coastDeceleration = 2.0f;
    float steerRate = 4.0f;      // how fast button steering swings, per second
    bool useOnScreenControls = true;
    std::string canvasName = "RideCanvas";
    float wheelBase = 2.6f;
    float trackWidth = 1.6f;
    float rideHeight = 0.6f;

    // Read back.
    float speedReading = 0.0f;
    float steering = 0.0f;       // what the wheels are doing now, after the buttons
    bool grounded = false;

    float speed() const;

    void FixedUpdate() override;
    void Update() override;

    static void Describe(TypeInfo<CarController>& t);

private:
    struct Buttons {
        bool accelerate = false, brake = false, left = false, right = false;
    };
    Buttons ReadButtons();
    ObjectRef canvas_;
    ObjectRef accelerate_, brake_, left_, right_;
};

}  // namespace rm
