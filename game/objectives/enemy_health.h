#pragma once
// The enemy cars of a level. The player defeats one by ramming it: each hit
// takes part of its health bar, more at speed; a badly hit enemy burns, a
// defeated one stops dead and is switched off 3 s later, and enough defeats
// lower the level's win point.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class enemyhealth : public Behaviour {
public:
    std::vector<ObjectRef> barfilling;  // by enemy slot: an image whose fill is the enemy's health
    ObjectRef player;                   // its vehicle controller gives the speed of a hit
    ObjectRef winpoint;                 // carries the win-point lift
    float carspeed = 0;
    bool ok = false, ok1 = false, ok2 = false, ok3 = false, ok4 = false;             // burn requests
    bool check = false, check1 = false, check2 = false, check3 = false, check4 = false;  // defeated
    std::vector<ObjectRef> fire;  // by enemy slot: the burning effect
    std::vector<ObjectRef> cars;  // the vehicle of slot s is element s - 1

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const Contact& c) override;

    // Removal of the defeated enemy 1 to 5.
    void wait() { Remove(1); }
    void wait1() { Remove(2); }
    void wait2() { Remove(3); }
    void wait3() { Remove(4); }
    void wait4() { Remove(5); }

    static void Describe(TypeInfo<enemyhealth>& t);

private:
    void Hit(int n);
    void Remove(int n);
    void RevealWinPoint();
    SceneObject* CarOfSlot(int slot) const;
};

}  // namespace rm
