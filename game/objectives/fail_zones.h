#pragma once
// Fail zones: the rider touching the road or a "Hadler", or the vehicle
// hitting a traffic car, ends the run in game over, once.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class gameover : public Behaviour {
public:
    void OnCollisionEnter(const Contact& c) override;
    void OnTriggerEnter(const Contact& c) override;
    static void Describe(TypeInfo<gameover>&) {}

private:
    void Fall();
};

class gameoverTrigger : public Behaviour {
public:
    void OnCollisionEnter(const Contact& c) override;
    static void Describe(TypeInfo<gameoverTrigger>&) {}
};

}  // namespace rm
