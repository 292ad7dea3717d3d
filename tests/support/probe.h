#pragma once
// A behaviour that records what the engine did to it, for engine tests.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm::test {

class Probe : public Behaviour {
public:
    int value = 0;
    float speed = 0;
    std::string label;
    ObjectRef other;
    std::vector<ObjectRef> others;

    std::vector<std::string>* log = nullptr;   // shared event log, in call order
    int starts = 0, updates = 0, fixedUpdates = 0, pings = 0, lastArg = -1, focusLosses = 0;
    float lastDelta = -1;

    void Start() override { ++starts; Note("start"); }
    void Update() override { ++updates; lastDelta = deltaTime(); Note("update"); }
    void FixedUpdate() override { ++fixedUpdates; Note("fixed"); }
    void OnFocusLost() override { ++focusLosses; Note("focus lost"); }
    void OnTriggerEnter(const Contact& c) override;
    void OnTriggerExit(const Contact& c) override;
    void ping() { ++pings; Note("ping"); }
    void pingWith(int a) { lastArg = a; Note("pingWith " + std::to_string(a)); }
    Routine steps();        // notes "step 0", waits 0.5 s, "step 1", waits 1 s, "step 2"
    Routine spawner();      // starts steps() from inside a routine, then notes "spawner done"
    void Note(const std::string& what);

    static void Describe(TypeInfo<Probe>& t);
    static void RegisterOnce();
};

}  // namespace rm::test
