/*
 * Turns engine callbacks, operations and routine steps into text entries in a log that tests can
 * compare in order.
 */
#include "tests/support/probe.h"

#include "platform/scene/scene_object.h"

namespace rm::test {

void Probe::Note(const std::string& what) {
    // Without a log the entry is dropped. An object named Door that gets a ping writes
    // "Door:ping".
    if (log) log->push_back(gameObject().name() + ":" + what);
}

void Probe::OnTriggerEnter(const Contact& c) { Note("enter " + c.other->name()); }
void Probe::OnTriggerExit(const Contact& c) { Note("exit " + c.other->name()); }

Routine Probe::steps() {
    Note("step 0");
    co_await Wait(0.5f);
    Note("step 1");
    co_await Wait(1.0f);
    Note("step 2");
}

Routine Probe::spawner() {
    // Started but not awaited, so "spawner done" does not wait for the 1.5 s of steps().
    StartRoutine(steps());
    Note("spawner done");
    co_return;
}

void Probe::Describe(TypeInfo<Probe>& t) {
    t.field("value", &Probe::value).field("speed", &Probe::speed).field("label", &Probe::label)
        .field("other", &Probe::other).field("others", &Probe::others)
        .op("ping", &Probe::ping).op("pingWith", &Probe::pingWith).op("steps", &Probe::steps)
        .op("spawner", &Probe::spawner);
}

void Probe::RegisterOnce() {
    // A local static is initialised once, so repeated calls register the type a single time.
    static bool done = [] {
        TypeRegistry::Global().Register<Probe>("Probe");
        return true;
    }();
    (void)done;
}

}  // namespace rm::test
