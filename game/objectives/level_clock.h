#pragma once
// The on-screen clocks: the level's countdown, which ends the run when its
// time is used up, and a plain count-up clock.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class TimeHandler : public Behaviour {
public:
    ObjectRef timer;  // carries the clock's text mesh

    void Update() override;
    static void Describe(TypeInfo<TimeHandler>& t) { t.field("timer", &TimeHandler::timer); }
};

class Timer : public Behaviour {
public:
    ObjectRef timerLabel;  // carries the text label it writes
    float starttime = 0;   // game time when it started
    float timecount = 0;   // seconds since then
    int minutes = 0, seconds = 0, fraction = 0;

    void Start() override;
    void Update() override;
    static void Describe(TypeInfo<Timer>& t) {
        t.field("timerLabel", &Timer::timerLabel)
            .field("starttime", &Timer::starttime)
            .field("timecount", &Timer::timecount)
            .field("minutes", &Timer::minutes)
            .field("seconds", &Timer::seconds)
            .field("fraction", &Timer::fraction);
    }
};

// The countdown's text: minutes and seconds in their shortest form, then the
// hundredths cut to a whole number, as "1:5:42". Returns the length written.
int FormatCountdown(char* out, int size, float minutes, float seconds, float hundredths);

}  // namespace rm
