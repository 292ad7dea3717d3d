#pragma once
// The five motorbike ride buttons ("Forward", "Shift", "Backward", "Left",
// "Right"): each turns its touch into a smoothed press level and writes it
// into the player's motorbike controller. The button's object name picks
// its role. A Button on the same object sends "press" and "release".
//
// A held control lets go when it can no longer be touched: switched off,
// disabled, or hidden by scaling it to nothing (the boost button at low
// speed), when the button that pressed it lets go without a release (see
// press_holder.h), and when the window loses the player's attention, so no
// throttle or boost is left on under a lifted finger.
#include "game/riding/press_holder.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class MotorbikeController;

class Controller_bike_kuv : public Behaviour {
public:
    ObjectRef PLAYER;          // the player's motorbike
    ObjectRef shift;           // the boost button, shown and hidden through its scale
    float input = 0.0f;        // this control's press level, 0..1; read by the others
    float sensitivity = 5.0f;  // per second, up while pressed and down while released

    void press() {
        pressing_ = true;
        by_.Take();
    }
    void release() {
        pressing_ = false;
        by_.Clear();
    }
    bool pressing() const { return pressing_; }

    void Update() override;
    void OnEnabledChanged() override;
    void OnActiveChanged(bool active) override;
    void OnFocusLost() override { LetGo(); }

    static void Describe(TypeInfo<Controller_bike_kuv>& t);

private:
    enum class Role { None, Forward, Shift, Backward, Left, Right };
    Role role() const;
    bool Touchable() const;
    void LetGo();
    void ShowBoost(const MotorbikeController* bike);
    void ReleaseSteering(MotorbikeController& bike);
    bool pressing_ = false;
    PressHolder by_;
};

}  // namespace rm
